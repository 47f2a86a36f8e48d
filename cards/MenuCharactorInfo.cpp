/*
 * Fills and drives a popup that shows one card's details and lets the player upgrade it or put it
 * to use. Reset and ResetFromOfflineDeck are the two ways in: each stores the card, sets
 * isOfflineView, runs fill for the shared content, then sets the panels in which the two modes
 * differ, and ends on the property page. The upgrade and use handlers work from the stored card
 * and check isOfflineView themselves, so view-only mode holds even when one is called without its
 * button. Dots and swipes both end in showPage, which keeps isDot1Active in step with the visible
 * page.
 */
#include "cards/MenuCharactorInfo.h"

#include "cards/Card.h"
#include "cards/CardEnemySelected.h"
#include "cards/CharInfoPropertyElement.h"
#include "cards/MenuCardSelection.h"
#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "core/UnitCatalogue.h"
#include "battle/OfflineLevels.h"
#include "menus/HomeShortcuts.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "services/CustomAnalytics.h"

KR_COMPONENT(MenuCharactorInfo);

using G = GloalConstants;
using S = StringConstants;


void MenuCharactorInfo::fields(engine::Fields& f) {
    f("imgCard", imgCard);
    f("imgScrollBar", imgScrollBar);
    f("imgArrowUpgredOnScroll", imgArrowUpgredOnScroll);
    f("imgBtnCoins", imgBtnCoins);
    f("scrollbar", scrollbar);
    f("txtName", txtName);
    f("txtLevel", txtLevel);
    f("txtProgress", txtProgress);
    f("txtType", txtType);
    f("txtRarity", txtRarity);
    f("txtElixir", txtElixir);
    f("txtPrice", txtPrice);
    f("txtUpgrade", txtUpgrade);
    f("txtMax", txtMax);
    f("txtUse", txtUse);
    f("txtGives", txtGives);
    f("txtGivesCount", txtGivesCount);
    f("txtInfo", txtInfo);
    f("txtOfflineInfo", txtOfflineInfo);
    f("btnUpgarde", btnUpgarde);
    f("btnMax", btnMax);
    f("btnUse", btnUse);
    f("btnCross", btnCross);
    f("objPnlButton", objPnlButton);
    f("objPnlGives", objPnlGives);
    f("objPnlOfflineInfo", objPnlOfflineInfo);
    f("objFTUEHandAnim_6", objFTUEHandAnim_6);
    f("pnlInfoProperty", pnlInfoProperty);
    f("objInfoPopup", objInfoPopup);
    f("objPropertyPopup", objPropertyPopup);
    f("objDot1", objDot1);
    f("objDot2", objDot2);
    // The field names live as long as the program: the scene loader may keep them.
    static const std::array<std::string, FIGURES> names = [] {
        std::array<std::string, FIGURES> n;
        for (int k = 0; k < FIGURES; ++k) {
            const char* kind = UnitCatalogue::find(toEnemyType(k)).member;
            // A kind without a member name gets an empty string and is skipped in the loop below,
            // so its slot in figures stays unbound.
            n[k] = kind && *kind ? std::string(kind) + "_Anim" : "";
        }
        return n;
    }();
    for (int k = 0; k < FIGURES; ++k)
        if (!names[k].empty()) f(names[k].c_str(), figures[k]);
    f("rows", rows);
    f("colorYello", colorYello);
    f("colorRed", colorRed);
}

void MenuCharactorInfo::awake() {
    expose("OnClickUpgrade", &MenuCharactorInfo::OnClickUpgrade);
    expose("OnClickUse", &MenuCharactorInfo::OnClickUse);
    expose("OnClickBack", &MenuCharactorInfo::OnClickBack);
    expose("OnClickDot1", &MenuCharactorInfo::OnClickDot1);
    expose("OnClickDot2", &MenuCharactorInfo::OnClickDot2);
}

// The order matters: fill shows btnCross on each run with a card, so the tutorial branch can hide
// it only afterwards. fromTile may be null; OnClickUpgrade checks it before use.
void MenuCharactorInfo::Reset(std::shared_ptr<Card> c, bool isUseBtnActive, CardEnemySelected* fromTile) {
    card = std::move(c);
    tile = fromTile;
    isOfflineView = false;
    gameObject()->setActive(true);
    fill();
    show(objPnlButton, true);
    show(objPnlOfflineInfo, false);
    show(btnUse, isUseBtnActive);
    show(objFTUEHandAnim_6, false);
    // Step 6 is used up here: the counter goes to 7 at once, so opening another card does not run
    // this branch again. With btnCross hidden and OnClickBack ignoring presses during the
    // tutorial, the player cannot back out.
    if (G::IS_FTUE_ON_MENU && MenuFTUEBlackScreen::STEP_COUNTER == 6) {
        // The upgrade is the only way on.
        if (MenuCardSelection* page = MenuCardSelection::instance) page->HideTutorialHands();
        show(objFTUEHandAnim_6, true);
        MenuFTUEBlackScreen::STEP_COUNTER = 7;
        MenuFTUEBlackScreen::SetDesible();
        show(btnCross, false);
    }
    // Each opening starts on the property page, whichever page the last card was left on. Going
    // through the click handler also plays the button sound.
    OnClickDot1();
}

// A null card changes nothing, whether the screen is open or closed.
void MenuCharactorInfo::ResetFromOfflineDeck(std::shared_ptr<Card> c) {
    if (!c) return;
    card = std::move(c);
    // No collection tile belongs to this view, so one kept from an earlier Reset must not stay
    // behind.
    tile.reset();
    isOfflineView = true;
    gameObject()->setActive(true);
    fill();
    show(objPnlButton, false);
    // Reads card, since c was emptied by the move above. With 10 copies of 10 needed the notice
    // shows; with 9 of 10, or at the top level, it stays hidden.
    const bool enough = card->GetCardCollectedCount() >= card->GetCARD_REQIRED_FOR_LEVEL_UPGRADE() && !card->isMaxUpgraded();
    S::SetText(txtOfflineInfo.get(), S::Update_available_go_to_card_section_for_the_upgrade);
    show(objPnlOfflineInfo, enough);
    OnClickDot1();
}

void MenuCharactorInfo::fill() {
    if (!card) return;
    // The numbers keep the English font: the Hindi one draws "+" as a Devanagari letter.
    for (auto* t : {txtName.get(), txtLevel.get(), txtProgress.get(), txtType.get(), txtRarity.get(), txtUpgrade.get(),
                    txtMax.get(), txtUse.get(), txtGives.get(), txtInfo.get(), txtOfflineInfo.get()})
        S::SetFont(t);
    auto number = [](const engine::Ref<engine::Text>& t, const std::string& text) {
        if (t) t->setText(text);
    };
    show(btnCross, true);
    // The figure shown before gives way to this card's.
    show(activeEnemyAnim, false);
    // This must follow the hiding above: once the member is overwritten, the old figure can no
    // longer be reached through it.
    activeEnemyAnim = GetEnemyAnim(card->enemyType);
    show(activeEnemyAnim, true);
    S::SetText(txtInfo.get(), OfflineLevels::GetCharaterInfoDiscription(card->enemyType));
    if (imgCard) imgCard->setSprite(MenuGlobal::GetImgBGCardTypeEnemy(card->enemyType));
    S::SetText(txtName.get(), card->GetNameCardTypeEnemy());
    // Levels are stored from 0 and shown from 1, so a stored 0 reads as level 1.
    S::SetText(txtLevel.get(), S::Level + " " + std::to_string(card->GetLevelUpgradeOfEnemyType() + 1));
    const std::string colon = std::string(" ").append(S::getColun()).append(" ");
    S::SetText(txtType.get(), S::Type + colon + Card::GetTextCardType(card->cardType));
    S::SetText(txtRarity.get(), S::Rarity + colon + Card::GetTextCardTypeRarity(card->cardTypeRarity));
    number(txtElixir, std::to_string(card->GetElixerEnemyType()));
    S::SetText(txtUpgrade.get(), S::Upgrade);
    S::SetText(txtMax.get(), S::Max);
    S::SetText(txtUse.get(), S::Use);
    S::SetText(txtGives.get(), S::Upgrade_gives);

    const int have = card->GetCardCollectedCount();
    const int need = card->GetCARD_REQIRED_FOR_LEVEL_UPGRADE();
    const int price = card->GetCOINS_REQIRED_FOR_LEVEL_UPGRDE();
    const bool maxed = card->isMaxUpgraded();
    // Only copies count here. Missing coins just turn the price red, because a press without them
    // still has a use: it leads to the shop. With 12 copies of 10 needed and too few coins, the
    // button is green and can be pressed.
    const bool enough = have >= need;
    S::SetText(txtProgress.get(), S::Fraction(have, need));
    if (scrollbar) scrollbar->setSize(CardEnemySelected::BarFill(have, need));
    if (imgScrollBar) {
        imgScrollBar->setSprite(enough ? CardEnemySelected::imgScrollBarGreen : CardEnemySelected::imgScrollBarBlue);
        imgScrollBar->gameObject()->setActive(have > 0);
    }
    number(txtGivesCount, std::string("+").append(std::to_string(card->GetXP_FOR_LEVEL_UPGRADE())));
    show(objPnlGives, !maxed);
    number(txtPrice, std::to_string(price));
    if (txtPrice) txtPrice->color = G::GetMyCoins() < price ? colorRed : colorYello;
    show(btnUpgarde, !maxed);
    show(btnMax, maxed);
    if (imgBtnCoins) imgBtnCoins->setSprite(enough ? "ui_button_green" : "ui_button_grey");
    if (btnUpgarde)
        if (auto* b = btnUpgarde->getComponent<engine::Button>()) b->interactable = enough;

    // The growing properties come first in kinds, so an index below growing marks them. With 8
    // rows, 5 kinds and 3 growing, rows 0 to 2 show the gain, 3 and 4 only their value, and 5 to 7
    // are hidden. At the top level no row shows a gain.
    const auto kinds = MenuGlobal::GetCharatorPropertysTypeAvailable(card->enemyType);
    const int growing = MenuGlobal::GetCharatorPropertysTypeOnlyUpgradesCountStartFromFirst(card->enemyType);
    for (size_t k = 0; k < rows.size(); ++k) {
        CharInfoPropertyElement* row = rows[k].get();
        if (!row) continue;
        row->gameObject()->setActive(k < kinds.size());
        if (k < kinds.size()) row->Reset(kinds[k], card->enemyType, static_cast<int>(k) < growing && !maxed);
    }
}

void MenuCharactorInfo::Hide() { gameObject()->setActive(false); }

void MenuCharactorInfo::OnClickGoToShop() {
    Hide();
    HomeShortcuts::CoinShop();
}

// Repeats the conditions that fill puts on the button, so a call that comes without it does
// nothing. Too few copies end it silently; too few coins lead to the shop.
void MenuCharactorInfo::OnClickUpgrade() {
    if (!card || isOfflineView || card->isMaxUpgraded()) return;
    if (card->GetCardCollectedCount() < card->GetCARD_REQIRED_FOR_LEVEL_UPGRADE()) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (G::GetMyCoins() < card->GetCOINS_REQIRED_FOR_LEVEL_UPGRDE()) {
        OnClickGoToShop();
        return;
    }
    // The event goes out before the page takes the card on, so it carries the level from before
    // that call: a stored 2 is sent as 3.
    if (auto* a = CustomAnalytics::Instance())
        a->CardUpgradedEvent(card->GetEnglishNameCardTypeEnemy(), card->GetLevelUpgradeOfEnemyType() + 1);
    // This method takes no coins or copies itself; the page gets the card and its tile. The tile
    // reloads after that call so that it draws the card as the page left it.
    CardEnemySelected* t = tile.get();
    if (MenuCardSelection* page = MenuCardSelection::instance) page->SetMenuCharUpgrade(card, t);
    if (t) t->Reload();
    Hide();
}

void MenuCharactorInfo::OnClickUse() {
    if (!card || isOfflineView) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // The local copy keeps the card alive through the calls below, even if the member is replaced
    // meanwhile.
    std::shared_ptr<Card> c = card;
    Hide();
    if (MenuCardSelection* page = MenuCardSelection::instance) page->ActiveMenuCardToReplace(c);
}

void MenuCharactorInfo::OnClickBack() {
    if (G::IS_FTUE_ON_MENU) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    Hide();
}

// The two placed towers are tested before the range check, so they borrow the ARCHER_BALLOON
// figure whatever their own number is. The check then keeps the index inside figures.
engine::GameObject* MenuCharactorInfo::GetEnemyAnim(EnemyType kind) const {
    const int k = toInt(kind);
    if (kind == EnemyType::TOWER_ARROW_PLACABLE || kind == EnemyType::TOWER_CANNON) return figures[toInt(EnemyType::ARCHER_BALLOON)].get();
    return k >= 0 && k < FIGURES ? figures[k].get() : nullptr;
}

void MenuCharactorInfo::showPage(bool first) {
    isDot1Active = first;
    show(objDot1, first);
    show(objDot2, !first);
    show(objInfoPopup, !first);
    show(objPropertyPopup, first);
}

void MenuCharactorInfo::OnClickDot1() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    showPage(true);
}

void MenuCharactorInfo::OnClickDot2() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    showPage(false);
}

// Climbs from the touched object to the root, so a press on a text or row nested inside a page
// counts as a press on that page. A null object gives false.
bool MenuCharactorInfo::onPage(engine::GameObject* g) const {
    for (; g; g = g->parent())
        if (g == objInfoPopup.get() || g == objPropertyPopup.get()) return true;
    return false;
}

void MenuCharactorInfo::onPointerDown(engine::PointerEventData& e) {
    xpos = e.position.x;
    if (onPage(e.pointerEnter.get())) isDragged = true;
}

void MenuCharactorInfo::onPointerUp(engine::PointerEventData& e) {
    if (!isDragged) return;
    // The direction does not matter, since with two pages either way means the other one. A press
    // at 300 released at 360 or 240 switches; a release at 350, exactly 50 away, does not.
    const float dx = e.position.x - xpos;
    if (dx <= SWIPE_PIXELS && dx >= -SWIPE_PIXELS) return;
    isDragged = false;
    if (isDot1Active) OnClickDot2();
    else OnClickDot1();
}
