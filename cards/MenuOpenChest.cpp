/*
 * Opens one chest and reveals its contents card by card, then lists them on a summary. open takes
 * the result from the chest and prepares a hidden reveal card for each entry; after that
 * singleTypeCardCount steers the screen and goes down with each accepted tap. Appear shows the
 * card at an index, while TapWait decides when the next tap counts. Once the counter falls below 0
 * the summary is showing, and the next accepted tap runs close, which clears the objects and
 * returns to the state given at the start.
 */
#include "cards/MenuOpenChest.h"

#include "cards/Card.h"
#include "cards/CardInSideChest.h"
#include "cards/ChestAnimator.h"
#include "cards/ChestCard.h"
#include "cards/ChestCardNew.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"

KR_COMPONENT(MenuOpenChest);

void MenuOpenChest::fields(engine::Fields& f) {
    f("pnlChestAndChestCards", pnlChestAndChestCards);
    f("txtSingleTypeCardCount", txtSingleTypeCardCount);
    f("prefebCard", prefebCard);
    f("prefebChestCard", prefebChestCard);
    f("prefebCardNew", prefebCardNew);
    f("prefebCardNewLegendry", prefebCardNewLegendry);
    f("pnlAllCardHolder", pnlAllCardHolder);
    f("pnlChest", pnlChest);
    f("chestCardOpenParticle", chestCardOpenParticle);
    f("txtNewCardUnlock", txtNewCardUnlock);
    f("txtTouchToContinue", txtTouchToContinue);
}

void MenuOpenChest::awake() {
    instance = this;
    expose("OnClickMenuOpenChest", &MenuOpenChest::OnClickMenuOpenChest);
}

void MenuOpenChest::onDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuOpenChest::onEnable() {
    SetTxtLAll();
    // The handle is kept for onDisable. Without that matching remove, each showing would leave one
    // more listener behind.
    languageSub_ = StringConstants::languageEvent.add([this] { SetTxtLAll(); }, this);
}

void MenuOpenChest::onDisable() { StringConstants::languageEvent.remove(languageSub_); }

// Sets fonts only; open writes the banner and the tap hint, setCounter the number.
void MenuOpenChest::SetTxtLAll() {
    StringConstants::SetFont(txtSingleTypeCardCount);
    StringConstants::SetFont(txtNewCardUnlock);
    StringConstants::SetFont(txtTouchToContinue);
}

namespace {



void destroyChildren(engine::GameObject* holder) {
    if (!holder) return;
    for (engine::GameObject* child : holder->children()) engine::destroy(child);
}

// Any type other than gold, silver and wood gets the legendary sound.
SOUND openingSound(ChestType type) {
    switch (type) {
        case ChestType::Gold: return SOUND::CHEST_OPEN_GOLD;
        case ChestType::Silver: return SOUND::CHEST_OPEN_SILVER;
        case ChestType::Wood: return SOUND::CHEST_OPEN_WOOD;
        default: return SOUND::CHEST_OPEN_LEGENDRY;
    }
}

// Gems and coins are checked before the rarity because they arrive as cards too, and their rarity
// would otherwise pick the sound. An entry without a card falls back to the legendary sound.
SOUND entrySound(const ChestOpenResult::Entry& e) {
    if (!e.card) return SOUND::CHEST_CARD_OPEN_LEGENDRY;
    if (e.card->enemyType == EnemyType::GEMS) return SOUND::CHEST_CARD_GEMS;
    if (e.card->enemyType == EnemyType::COINS) return SOUND::CHEST_CARD_COINS;
    switch (e.card->cardTypeRarity) {
        case CardTypeRarity::COMMAN_CARD: return SOUND::CHEST_CARD_OPEN_COMMON;
        case CardTypeRarity::RARE_CARD: return SOUND::CHEST_CARD_OPEN_RARE;
        case CardTypeRarity::EPIC_CARD: return SOUND::CHEST_CARD_OPEN_EPIC;
        default: return SOUND::CHEST_CARD_OPEN_LEGENDRY;
    }
}

}  // namespace

// previousState is kept for close, which switches back to it. The Nun passed on is not read on
// this path, since open looks at the offered type only for a special offer.
void MenuOpenChest::Reset(Chest chest, GameState previousState) {
    gameStatePrevious = previousState;
    open(chest, false, EnemyType::Nun);
}

void MenuOpenChest::ResetForSpecialOffer(Chest chest, GameState previousState, EnemyType enemyType, int) {
    gameStatePrevious = previousState;
    open(chest, true, enemyType);
}

// Used at the start of an opening and by close, so leftovers of an interrupted opening go either
// way. The coroutines stop first, because Appear and Summary work on the objects destroyed below.
void MenuOpenChest::clear() {
    stopAllCoroutines();
    destroyChildren(pnlAllCardHolder.get());
    destroyChildren(pnlChest.get());
    // The animator was created under pnlChest, whose children have just been destroyed, so the
    // pointer must not outlive them.
    chestAnimator = nullptr;
    for (auto& c : cardLists)
        if (c) engine::destroy(c.get());
    cardLists.clear();
    // Reveal cards a broken opening left under the holder.
    if (engine::GameObject* holder = pnlChestAndChestCards.get())
        for (engine::GameObject* child : holder->children())
            if (child->getComponent<ChestCard>()) engine::destroy(child);
    // These two lists run in parallel, the count at an index belonging to the type at the same
    // index, so they are cleared and filled together.
    enemieCards.clear();
    enemieCardsCount.clear();
}

void MenuOpenChest::open(Chest& chest, bool specialOffer, EnemyType offered) {
    SoundManager::Play(openingSound(chest.getChestType()));
    StringConstants::SetText(txtNewCardUnlock.get(), StringConstants::New_Card_Unlock);
    show(txtNewCardUnlock, false);
    StringConstants::SetText(txtTouchToContinue.get(), StringConstants::Tap_to_Continue);
    show(txtTouchToContinue, false);
    // Taps are ignored from here until TapWait raises the flag again.
    isCardAnimComplite = false;

    // The summary of the previous opening hid pnlChest, so the panels are turned back on before
    // new content goes in.
    show(pnlAllCardHolder.get(), true);
    show(pnlChestAndChestCards.get(), true);
    show(pnlChest.get(), true);
    clear();

    // The contents are settled here, before any animation; the reveal and the taps only work
    // through this stored result.
    result = specialOffer ? chest.unlockChestPurchesInSpecialOffer(offered) : chest.unlockChest();
    show(pnlAllCardHolder.get(), false);
    const int n = static_cast<int>(result.entries.size());
    setCounter(n);

    if (pnlChest)
        chestAnimator = ChestAnimator::Create(chest.getChestType(), pnlChest.get(),
                                              static_cast<int>(ChestAnimState::Box_AppearWithIdealForCard));

    for (const auto& entry : result.entries) {
        const bool legendary = entry.card && entry.card->cardTypeRarity == CardTypeRarity::LEGENDARY_CARD;
        // A new legendary card has a template of its own, other new cards share one, and cards
        // already known use the plain reveal card.
        const engine::TemplateRef& templ = entry.isNew ? (legendary ? prefebCardNewLegendry : prefebCardNew) : prefebChestCard;
        engine::GameObject* go = templ.instantiate(pnlChestAndChestCards.get());
        // When no ChestCard can take the entry, its copies are saved right here, so a missing
        // template or component costs the player the picture but not the cards.
        if (!go) {
            GloalConstants::Log("MenuOpenChest: no reveal card template \"" + templ.name + "\"; its copies are saved all the same");
            entry.SaveCopies();
        } else if (auto* card = go->getComponent<ChestCard>()) {
            card->Reset(entry);
            if (auto* fresh = dynamic_cast<ChestCardNew*>(card)) fresh->SetOnDisable();
        } else {
            entry.SaveCopies();
        }
        if (go) go->setActive(false);
        // Added even when null, so one index means the same entry in cardLists, enemieCards and
        // result.entries.
        cardLists.emplace_back(go);
        enemieCards.push_back(entry.card ? entry.card->enemyType : EnemyType::Nun);
        enemieCardsCount.push_back(entry.count);
    }

    // Must run while the counter is still n, because TapWait looks at the counter minus one. With
    // 5 entries it checks index 4, the first card to appear; lowering the counter first would make
    // it check index 3.
    startTapWait();
    setCounter(n - 1);
    // Cards are revealed from the last index down to 0. An empty chest leaves the counter at -1
    // and starts no reveal, so the first accepted tap closes the screen.
    if (n > 0) startCoroutine(Appear(static_cast<int>(ChestAnimState::Box_AppearWithOpenIdel), LANDING_WAIT, n - 1));
}

// k is both the index of the card on show and the number of cards still to come; -1 stands for the
// summary. The text is held at 0, so -1 is never printed.
void MenuOpenChest::setCounter(int k) {
    singleTypeCardCount = k;
    StringConstants::SetText(txtSingleTypeCardCount.get(), std::to_string(std::max(k, 0)));
    // The counter's plate goes with it once the summary shows.
    if (txtSingleTypeCardCount) show(txtSingleTypeCardCount->gameObject()->parent(), k >= 0);
}

// The range test lets callers pass an index worked out from the counter, which can be -1.
bool MenuOpenChest::isNewAt(int index) const {
    return index >= 0 && index < static_cast<int>(result.entries.size()) && result.entries[index].isNew;
}

void MenuOpenChest::showCard(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(cardLists.size())) return;
    show(cardLists[index].get(), on);
}

// The earlier wait is stopped first, so an old timer cannot let a tap through in the middle of a
// new reveal.
void MenuOpenChest::startTapWait() {
    stopCoroutine(tapWait_);
    tapWait_ = startCoroutine(TapWait());
}

engine::Coroutine MenuOpenChest::TapWait() {
    isCardAnimComplite = false;
    show(txtTouchToContinue, false);
    // The entry about to appear; an index outside the list waits the plain time.
    const double wait = isNewAt(singleTypeCardCount - 1) ? NEW_CARD_TAP_WAIT : TAP_WAIT;
    co_await engine::WaitForSeconds(wait);
    // The flag and the hint go up together, so the hint appears just when a tap starts to count.
    isCardAnimComplite = true;
    show(txtTouchToContinue, true);
}

// The index is handed in by the caller and stays fixed across the waits. The sound and the chest
// animation start at once, while the card and the particles follow after the wait.
engine::Coroutine MenuOpenChest::Appear(int state, double wait, int index) {
    if (index >= 0 && index < static_cast<int>(result.entries.size())) SoundManager::Play(entrySound(result.entries[index]));
    if (chestAnimator) chestAnimator->SetInteger("State", state);
    co_await engine::WaitForSeconds(wait);
    if (chestAnimator) chestAnimator->SetInteger("State", -1);
    if (chestCardOpenParticle) chestCardOpenParticle->play();
    showCard(index, true);
    setCounter(singleTypeCardCount);
    if (isNewAt(index)) {
        show(txtNewCardUnlock, true);
        co_await engine::WaitForSeconds(BANNER_WAIT);
    }
}

// Goes through the entries from index 0 up, the reverse of the reveal, so the card revealed last
// heads the summary. A tile that cannot be made still takes its sound and its pause.
engine::Coroutine MenuOpenChest::Summary() {
    for (size_t i = 0; i < enemieCards.size(); ++i) {
        engine::GameObject* tile = prefebCard.instantiate(pnlAllCardHolder.get());
        SoundManager::Play(SOUND::CHEST_CARD_OVERVIEW);
        if (auto* t = tile ? tile->getComponent<CardInSideChest>() : nullptr) t->Reset(enemieCards[i], enemieCardsCount[i]);
        co_await engine::WaitForSeconds(TILE_WAIT);
    }
}

// With 3 entries the counter starts at 2. The first tap swaps card 2 for card 1, the second swaps
// card 1 for card 0 with the last-card animation, the third brings the summary and the fourth
// closes the screen.
void MenuOpenChest::OnClickMenuOpenChest() {
    if (!isCardAnimComplite) return;
    show(txtNewCardUnlock, false);
    SoundManager::Play(SOUND::BUTTON_CLICK);
    const int c = singleTypeCardCount;
    if (c > 0) {
        // Before setCounter, for the same reason as in open: the wait is chosen from the counter
        // minus one, here the card about to appear.
        startTapWait();
        showCard(c, false);
        const auto state = c - 1 == 0 ? ChestAnimState::ChestOpenForLastCard : ChestAnimState::ChestOpenForCard;
        setCounter(c - 1);
        startCoroutine(Appear(static_cast<int>(state), NEXT_WAIT, c - 1));
    } else if (c == 0) {
        startTapWait();
        show(pnlAllCardHolder.get(), true);
        showCard(0, false);
        show(pnlChest.get(), false);
        setCounter(-1);
        // The tap wait runs beside the summary, so a tap may close the screen while tiles are
        // still being added; clear then stops this coroutine.
        startCoroutine(Summary());
    } else {
        close();
    }
}

void MenuOpenChest::close() {
    clear();
    setCounter(0);
    show(txtTouchToContinue, false);
    gameObject()->setActive(false);
    // Worked out once, before STEP_COUNTER and the home state change, so both tutorial blocks
    // agree. A counter of 2 is raised to 4, while 5 or more is left alone and skips both.
    const bool tutorialStep = GloalConstants::IS_FTUE_ON_MENU && MenuFTUEBlackScreen::STEP_COUNTER <= 4;
    if (tutorialStep) MenuFTUEBlackScreen::STEP_COUNTER = 4;
    SwitchHomeState(gameStatePrevious);
    if (tutorialStep) {
        MenuFTUEBlackScreen::HandOnCardsTab(true);
        MenuFTUEBlackScreen::SetObjForFTUE(nullptr);
    }
}
