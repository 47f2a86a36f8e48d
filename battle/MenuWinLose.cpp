/*
 * Settles a finished online match and then plays its result screen. Reset() works out the result
 * from the crown counts, books trophies, coins, chest and campaign progress, saves, and only then
 * starts the presentation, a chain of methods that call one another by name through invoke() at
 * fixed delays. The chain reads hero_, enemy_, isWin and isDraw, so Reset() has to come first.
 * update() watches beside it for a rematch that has become impossible and for the moment to zoom
 * the health bars. Home, Next and the back keys all end in leave(), unless the rate-us popup takes
 * the key.
 */
#include "battle/MenuWinLose.h"

#include <algorithm>
#include <functional>

#include "battle/EnemySpwaner.h"
#include "battle/HudCrown.h"
#include "battle/MenuChallenges.h"
#include "battle/OfflineLevels.h"
#include "battle/Progressbar.h"
#include "cards/ChestAnimator.h"
#include "combat/HeroMovement.h"
#include "core/ChestType.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/MenuGlobal.h"
#include "core/PlayerProfileManager.h"
#include "core/SOUND.h"
#include "core/SceneIndex.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "core/Util.h"
#include "menus/BackKeyEventsHandler.h"
#include "menus/MenuBattle.h"
#include "menus/MenuRateUs.h"
#include "net/UtilSingleton.h"
#include "platform/anim/AnimPlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Show.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsData.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(MenuWinLose);

namespace {
// Writes the text alone; fonts are the business of setFonts(), since player names keep their own.
void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* p = t.get()) p->text = s;
}
engine::GameObject* objOf(const engine::Ref<engine::Text>& t) { return t ? t->gameObject() : nullptr; }
// The label of a button that has one.
engine::Text* labelOf(const engine::Ref<engine::GameObject>& button) {
    return button ? button->getComponentInChildren<engine::Text>(true) : nullptr;
}
// Gives the object around a crown image, which is what the presentation hides and shows, or null
// when the image or its parent is missing.
engine::GameObject* parentOf(const engine::Ref<engine::Image>& i) {
    return i && i->gameObject()->parent() ? i->gameObject()->parent() : nullptr;
}
// UI objects stand where their rect's anchored position puts them.
engine::RectTransform* rectOf(engine::GameObject* g) { return g ? g->getComponent<engine::RectTransform>() : nullptr; }
// An object that is missing or has no RectTransform reads as 0, and the setters below ignore it,
// so the presentation runs on with incomplete scenes.
float localY(engine::GameObject* g) {
    auto* r = rectOf(g);
    return r ? r->anchoredPosition.y : 0;
}
float localX(engine::GameObject* g) {
    auto* r = rectOf(g);
    return r ? r->anchoredPosition.x : 0;
}
void setLocalX(engine::GameObject* g, float x) {
    if (auto* r = rectOf(g)) r->anchoredPosition.x = x;
}
void setLocalY(engine::GameObject* g, float y) {
    if (auto* r = rectOf(g)) r->anchoredPosition.y = y;
}
// Slides one axis of the anchored position (x when horizontal) to `to`.
void slide(engine::GameObject* g, bool horizontal, float to, float duration) {
    // The tween is keyed on the RectTransform itself and reads and writes one axis of it, so the
    // other axis keeps its value during a slide.
    auto* r = rectOf(g);
    if (!r) return;
    engine::Tweens::to(
        r, std::function<float()>([r, horizontal] { return horizontal ? r->anchoredPosition.x : r->anchoredPosition.y; }),
        std::function<void(float)>([r, horizontal](float v) { (horizontal ? r->anchoredPosition.x : r->anchoredPosition.y) = v; }),
        to, duration);
}
const engine::Color Lit = engine::Color::white();
const engine::Color Unearned{0.25f, 0.25f, 0.3f, 0.8f};
const engine::Color Grey{0.8f, 0.8f, 0.8f, 1};
}  // namespace

void MenuWinLose::fields(engine::Fields& f) {
    f("imgHeroCrown", imgHeroCrown);
    f("imgEnemyCrown", imgEnemyCrown);
    f("imgHeroCrownForRateUs", imgHeroCrownForRateUs);
    f("imgEnemyCrownForRateUs", imgEnemyCrownForRateUs);
    f("txtHeroName", txtHeroName);
    f("txtEnemyName", txtEnemyName);
    f("txtCountCup", txtCountCup);
    f("txtCountCupEnemy", txtCountCupEnemy);
    f("txtCountCoin", txtCountCoin);
    f("objHeroVicory", objHeroVicory);
    f("objHeroLoser", objHeroLoser);
    f("objEnemyVicory", objEnemyVicory);
    f("objEnemyLoser", objEnemyLoser);
    f("txtHeroLoser", txtHeroLoser);
    f("txtEnemyLoser", txtEnemyLoser);
    f("chest", chest);
    f("objChestFull", objChestFull);
    f("skeletonGraphicHero", skeletonGraphicHero);
    f("skeletonGraphicEnemy", skeletonGraphicEnemy);
    f("skeletonGraphicTowerHero", skeletonGraphicTowerHero);
    f("skeletonGraphicTowerEnemy", skeletonGraphicTowerEnemy);
    f("objTowerCrossHero", objTowerCrossHero);
    f("objTowerTikHero", objTowerTikHero);
    f("objTowerCrossEnemy", objTowerCrossEnemy);
    f("objTowerTikEnemy", objTowerTikEnemy);
    f("healtBarHeroSelf", healtBarHeroSelf);
    f("healtBarHeroEnemy", healtBarHeroEnemy);
    f("imgHeroPhoto", imgHeroPhoto);
    f("imgEnemyPhoto", imgEnemyPhoto);
    f("pnlCoin", pnlCoin);
    f("pnlButtonOk", pnlButtonOk);
    f("objConfity", objConfity);
    f("imgRedBlueGradiant", imgRedBlueGradiant);
    f("imgTMPForVictoryPos", imgTMPForVictoryPos);
    f("imgTMPForVictoryPosEnemy", imgTMPForVictoryPosEnemy);
    f("txtVictory", txtVictory);
    f("txtEnemyVictory", txtEnemyVictory);
    f("txtChestName", txtChestName);
    f("txtRewards", txtRewards);
    f("txtRematch", txtRematch);
    f("objHeroTxtGroupForWin", objHeroTxtGroupForWin);
    f("objEnemyHeroTxtGroupForWin", objEnemyHeroTxtGroupForWin);
    f("heroGroupMove", heroGroupMove);
    f("enemyHeroGroupMove", enemyHeroGroupMove);
    f("objMenuRateUs", objMenuRateUs);
    f("objRewordCoinSparkleYellow", objRewordCoinSparkleYellow);
    f("pleaseWaitPanel", pleaseWaitPanel);
    f("heroMsgPanel", heroMsgPanel);
    f("enemyMsgPanel", enemyMsgPanel);
    f("txtHeroMsg", txtHeroMsg);
    f("txtEnemyMsg", txtEnemyMsg);
    f("rematchBtn", rematchBtn);
    f("btnHome", btnHome);
    f("btnNext", btnNext);
}

void MenuWinLose::awake() {
    expose("OnClickHome", &MenuWinLose::OnClickHome);
    expose("OnClickNext", &MenuWinLose::OnClickNext);
    expose("OnClickRematch", &MenuWinLose::OnClickRematch);
    expose("OnClickBack", &MenuWinLose::OnClickBack);
    expose("HealthRefill", &MenuWinLose::HealthRefill);
    expose("SoundConfityPlay", &MenuWinLose::SoundConfityPlay);
    // The presentation's steps are called by these names.
    expose("ShowVictoryIconZoom", &MenuWinLose::ShowVictoryIconZoom);
    expose("ShieldPlaceSound", &MenuWinLose::ShieldPlaceSound);
    expose("ShowVictoryIconMove", &MenuWinLose::ShowVictoryIconMove);
    expose("ShowHealthAnim", &MenuWinLose::ShowHealthAnim);
    expose("MoveVictoryOnPlace", &MenuWinLose::MoveVictoryOnPlace);
    expose("ShowShiles", &MenuWinLose::ShowShiles);
    expose("CrossBoShildActive", &MenuWinLose::CrossBoShildActive);
    expose("CaselTowerShildActive", &MenuWinLose::CaselTowerShildActive);
    expose("TimerShildActive", &MenuWinLose::TimerShildActive);
    expose("CrossBoShildActiveLoose", &MenuWinLose::CrossBoShildActiveLoose);
    expose("CaselTowerShildActiveLoose", &MenuWinLose::CaselTowerShildActiveLoose);
    expose("TimerShildActiveLoose", &MenuWinLose::TimerShildActiveLoose);
    expose("ShowReword", &MenuWinLose::ShowReword);
    expose("ShowChest", &MenuWinLose::ShowChest);
    expose("ShowButtonGroup", &MenuWinLose::ShowButtonGroup);
    expose("ShowHeroLoose", &MenuWinLose::ShowHeroLoose);
    expose("StarConfity", &MenuWinLose::StarConfity);
    expose("StopConfity", &MenuWinLose::StopConfity);
}

// Names each group of scene references that has a gap, for the caller to report; an empty list
// means that all the groups tested here are filled. Nothing is changed.
std::vector<std::string> MenuWinLose::missingSceneItems() const {
    std::vector<std::string> m;
    auto need = [&](bool ok, const char* name) {
        if (!ok) m.emplace_back(name);
    };
    auto all = [](const std::vector<engine::Ref<engine::Image>>& v) {
        return std::all_of(v.begin(), v.end(), [](const auto& r) { return static_cast<bool>(r); });
    };
    // Exactly three, because crown counts are held to 0 to 3 and the crown steps address the icons
    // 0, 1 and 2.
    need(imgHeroCrown.size() == 3 && imgEnemyCrown.size() == 3 && all(imgHeroCrown) && all(imgEnemyCrown),
         "imgHeroCrown and imgEnemyCrown (three each)");
    // Only the entries are tested and not their number, so an empty array passes here.
    need(all(imgHeroCrownForRateUs) && all(imgEnemyCrownForRateUs), "crown images for the rate-us popup");
    need(txtHeroName && txtEnemyName && txtCountCup && txtCountCupEnemy && txtCountCoin, "names and counts");
    need(objHeroVicory && objHeroLoser && objEnemyVicory && objEnemyLoser && txtHeroLoser && txtEnemyLoser,
         "victory and loser marks");
    need(chest && objChestFull && txtChestName, "chest");
    need(skeletonGraphicHero && skeletonGraphicEnemy && skeletonGraphicTowerHero && skeletonGraphicTowerEnemy, "figures");
    need(objTowerCrossHero && objTowerTikHero && objTowerCrossEnemy && objTowerTikEnemy, "tower marks");
    need(healtBarHeroSelf && healtBarHeroEnemy, "health bars");
    need(imgHeroPhoto && imgEnemyPhoto, "photos");
    need(pnlCoin && pnlButtonOk && objConfity && imgRedBlueGradiant, "panels");
    need(imgTMPForVictoryPos && imgTMPForVictoryPosEnemy && txtVictory && txtEnemyVictory, "victory titles");
    need(objHeroTxtGroupForWin && objEnemyHeroTxtGroupForWin && heroGroupMove && enemyHeroGroupMove, "moving groups");
    need(txtRewards && txtRematch && rematchBtn && btnHome && btnNext, "buttons");
    need(objMenuRateUs && objRewordCoinSparkleYellow && pleaseWaitPanel, "rate-us, sparkle and cover");
    need(heroMsgPanel && enemyMsgPanel && txtHeroMsg && txtEnemyMsg, "message bubbles");
    return m;
}

void MenuWinLose::onEnable() { setFonts(); }

void MenuWinLose::start() {
    // The device back key reaches the screen while it is up.
    engine::Ref<MenuWinLose> self(this);
    // The callbacks hold a Ref and not a bare this, so a call after the screen has gone finds null
    // and answers false or does nothing. A hidden screen answers false as well.
    BackKeyEventsHandler::battle.onlineResultShown = [self] {
        auto* s = self.get();
        return s && s->gameObject()->activeInHierarchy();
    };
    BackKeyEventsHandler::battle.onlineResultBack = [self] {
        if (auto* s = self.get()) s->OnClickSystemBack();
    };
}

// The two back key callbacks are always cleared, the popup's hook only if ShowButtonGroup set it,
// so a hook from elsewhere is left alone.
void MenuWinLose::onDestroy() {
    BackKeyEventsHandler::battle.onlineResultShown = nullptr;
    BackKeyEventsHandler::battle.onlineResultBack = nullptr;
    // The rate-us popup must not call back into a screen that is gone.
    if (rateUsHooked_) MenuRateUs::EnableDisableShildsForRateUs = nullptr;
}

// Runs at each enable and again at the end of Reset(), because the opponent's name, and with it
// the choice of font, can have changed in between.
void MenuWinLose::setFonts() {
    // A name that is set keeps its own font; the localised "Enemy" takes the language's.
    if (PlayerProfileManager::opponentName.empty())
        if (auto* t = txtEnemyName.get()) StringConstants::SetFont(t);
    for (auto* t : {txtVictory.get(), txtEnemyVictory.get(), txtChestName.get(), txtRewards.get(), txtRematch.get(),
                    txtHeroMsg.get(), txtEnemyMsg.get(), txtHeroLoser.get(), txtEnemyLoser.get(), labelOf(btnNext)})
        if (t) StringConstants::SetFont(t);
}

// Holds a crown count to the icons that exist: 5 crowns over 3 icons light 3, and -1 lights none.
int MenuWinLose::litCount(int crowns, size_t icons) { return std::clamp(crowns, 0, static_cast<int>(icons)); }

// Gives "+30" for 30, "-20" for -20 (to_string brings the minus itself) and a bare "0" without a
// sign.
std::string MenuWinLose::signedText(int n) {
    if (n == 0) return "0";
    return n > 0 ? "+" + std::to_string(n) : std::to_string(n);
}

// Arms both watchers for a lost opponent again: CheckOnDisconnect for the report of a disconnect,
// CheckAtUpdate for the test made in update(). The sprite is put back only if
// disableRematchButton() has saved one; until then the button still wears its own.
void MenuWinLose::enableRematchButton() {
    CheckOnDisconnect = true;
    HeroDisconnected = false;
    CheckAtUpdate = true;
    disableRematch = false;
    if (auto* b = rematchBtn.get()) {
        if (!rematchSprite_.empty()) b->sprite = rematchSprite_;
        b->color = Lit;
    }
}

void MenuWinLose::disableRematchButton() {
    disableRematch = true;
    // The grey button of a control that cannot be used.
    if (auto* b = rematchBtn.get()) {
        // Saved the first time only. Reset() can disable the button twice in a row, and a second
        // save would keep the grey sprite as the original.
        if (rematchSprite_.empty()) rematchSprite_ = b->sprite;
        b->sprite = "ui_button_grey";
        b->color = Grey;
    }
}

// Switches the image components and not their objects, so whether an object is active stays as it
// was.
void MenuWinLose::EnableDisableShildsForRateUs(bool isActive) {
    // Each array over its own length: the two need not be as long as each other.
    for (auto* list : {&imgHeroCrownForRateUs, &imgEnemyCrownForRateUs})
        for (auto& i : *list)
            if (auto* img = i.get()) img->setEnabled(isActive);
}

void MenuWinLose::disablePleaseWaitPanel() {
    show(pleaseWaitPanel, false);
    GloalConstants::DestroyAllGameObjects = true;
}

// ---- settlement --------------------------------------------------------------------------------

void MenuWinLose::Reset(bool isWon) {
    // isWon goes no further than this log line; the result is worked out below from the crown
    // counts.
    engine::log::info(std::string("MenuWinLose Reset isWon : ") + (isWon ? "True" : "False"));
    heroMsgShown = IsOpponentMsgShown = false;
    disablePleaseWaitPanel();
    if (UtilSingleton::refrence) UtilSingleton::refrence->ResetList();
    heroRematchPressed = opponentRematchPressed = false;
    show(heroMsgPanel, false);
    show(enemyMsgPanel, false);
    show(objMenuRateUs, false);
    // A rematch needs an opponent who is still connected and is not in boat mode.
    if (GloalConstants::isOpponentConnected && !GloalConstants::isOpponentBoatMode) enableRematchButton();
    else disableRematchButton();
    // A request for one result: it overrules the choice just made and is cleared at once, so the
    // next result decides for itself.
    if (DisableReMatchForcefully) {
        disableRematchButton();
        DisableReMatchForcefully = false;
    }
    show(objOf(txtRewards), false);
    setText(txtRewards, StringConstants::Rewards);
    setText(txtVictory, StringConstants::VICTORY);
    setText(txtEnemyVictory, StringConstants::VICTORY);
    setText(txtRematch, StringConstants::Rematch);
    if (auto* t = labelOf(btnNext)) t->text = StringConstants::Next;
    setText(txtHeroLoser, StringConstants::DEFEATED);
    setText(txtEnemyLoser, StringConstants::DEFEATED);
    // What a rejoining opponent reads; both clients write it and the later write stays.
    UtilSingleton::WriteResultForOpponent();

    // Crowns can come from a peer after a rejoin: never more than the three there are.
    hero_ = std::clamp(EnemyMovement::HERO_STAR_COUNT, 0, 3);
    enemy_ = std::clamp(EnemyMovement::ENEMY_STAR_COUNT, 0, 3);
    isDraw = hero_ == enemy_;
    // A draw counts as isWin too: 1-1 sets both flags. It therefore earns the win coins and goes
    // on record as a won last match and in the streak, while code meant for a real win tests isWin
    // && !isDraw.
    isWin = hero_ >= enemy_;
    if (isDraw && HudCrown::instance) HudCrown::instance->UpdateCrownCount();
    show(objChestFull, MenuBattle::CHEST_BLANK_AVAILABLE < 1);
    isScaleHeathDone = ShowHealthAnimation = isOnHeroHealthConsider = false;

    // Settlement, all of it now: leaving the screen early must not lose any of it.
    const int myCups = PlayerProfileManager::myDisplayCups;
    countCoins = isWin ? OfflineLevels::GetWinCoins(MenuChallenges::levelCurrentSelected, GloalConstants::GetMyXpLevel()) : 0;
    show(objConfity, false);
    GloalConstants::SetMY_TOTAL_GAMES(1);
    show(objRewordCoinSparkleYellow, isWin && !isDraw);
    // A draw moves no trophies. Otherwise the two sides take opposite tables: at 2-1 the player's
    // change comes from GetWinCups with the player's trophies and the opponent's from GetLoseCups
    // with theirs. The opponent's figure is only displayed by this function, not booked.
    if (isDraw) {
        countCup = countCupEnemy = 0;
    } else if (isWin) {
        countCup = OfflineLevels::GetWinCups(myCups);
        countCupEnemy = OfflineLevels::GetLoseCups(GloalConstants::getEnemyCups());
        GloalConstants::SetMy_WINS(1);
        if (hero_ >= 3) GloalConstants::SetMY_THREE_SHILD_WIN(1);
    } else {
        countCup = OfflineLevels::GetLoseCups(myCups);
        countCupEnemy = OfflineLevels::GetWinCups(GloalConstants::getEnemyCups());
    }
    GloalConstants::SetMyCoins(countCoins);
    GloalConstants::SetMyLostCups(-OfflineLevels::GetLoseCups(myCups));
    // The amounts come from myCups, read once before the bookings, so they do not depend on the
    // order of these calls.
    if (countCup != 0) GloalConstants::SetMyCups(countCup);
    OfflineLevels::Set_IS_LAST_MATCH_WIN(isWin);
    GloalConstants::SetMY_WIN_STREAK(isWin);
    ++AnalyticsData::OnlineMatchCount;
    if (LoadingScene::IS_PLAY_WITH_FREIND) ++AnalyticsData::FriendMatchCount;
    // The state for no chest due, which a loss or a draw keeps; settleChest() changes it after a
    // real win.
    chestWon = -1;
    chestLost = false;
    if (isWin && !isDraw) settleChest();
    // The campaign progress a won bot match records, now rather than when the buttons show.
    if (isWin && !GloalConstants::IS_FTUE_ON) MenuChallenges::UPDATAE_MAX_UNLOCK_LEVEL();
    // Stands after the last booking, so that this save takes in the coins, trophies, chest and
    // campaign progress together.
    GloalConstants::SavingData();
    engine::log::info("online result: crowns " + std::to_string(hero_) + "-" + std::to_string(enemy_) +
                      (isDraw ? " draw" : isWin ? " won" : " lost") + ", trophies " + signedText(countCup) +
                      ", coins " + std::to_string(countCoins));

    // What the player sees.
    if (isDraw) {
        // A draw borrows the player's side of the transition. None of the four marks applies, and
        // OnDraw() poses both figures at rest.
        ShowTransition();
        for (auto* m : {&objHeroVicory, &objHeroLoser, &objEnemyVicory, &objEnemyLoser}) show(*m, false);
        OnDraw();
    } else if (isWin) {
        // The confetti starts half a second in and ends at 4 s, so it is up for 3.5 s.
        invoke("StarConfity", 0.5f);
        invoke("StopConfity", 4);
        ShowTransition();
        show(objHeroVicory, true);
        show(objEnemyLoser, true);
        show(objHeroLoser, false);
        show(objEnemyVicory, false);
    } else {
        ShowTransitionLoose();
        show(objHeroVicory, false);
        show(objEnemyLoser, false);
        show(objHeroLoser, true);
        show(objEnemyVicory, true);
        SoundManager::Play(SOUND::SOUND_LOSE);
    }
    if (!isDraw) {
        // The towers stand for a narrow result: with a draw excluded, only 1-0 and 0-1 without
        // sudden death reach TowerWinLose. A 2-1, or a 1-0 after sudden death, shows the heroes
        // and their health.
        if (EnemySpwaner::isWinAfterSuddenDeath || hero_ > 1 || enemy_ > 1) HeroWinLose(hero_, enemy_);
        else TowerWinLose(hero_, enemy_);
    }
    // Lets update() zoom the health bars, which happens only after sudden death and not before
    // ShowHealthAnim() has run.
    isOnHeroHealthConsider = EnemySpwaner::isWinAfterSuddenDeath;

    // Unearned crowns are drawn dark; each array is lit over its own length.
    auto light = [](std::vector<engine::Ref<engine::Image>>& icons, int crowns) {
        // With 2 crowns and 3 icons, the icons 0 and 1 are lit and icon 2 is dark. Each icon gets
        // a colour on every call, so nothing is left over from an earlier result.
        const int lit = litCount(crowns, icons.size());
        for (size_t i = 0; i < icons.size(); ++i)
            if (auto* img = icons[i].get()) img->color = static_cast<int>(i) < lit ? Lit : Unearned;
    };
    light(imgHeroCrown, hero_);
    light(imgEnemyCrown, enemy_);
    // Without a photo the image keeps the sprite it has, and the same goes for the opponent below.
    if (auto* i = imgHeroPhoto.get(); i && !PlayerProfileManager::playerPhoto.empty()) i->sprite = PlayerProfileManager::playerPhoto;
    if (auto* i = imgEnemyPhoto.get(); i && !PlayerProfileManager::opponentPhoto.empty())
        i->sprite = PlayerProfileManager::opponentPhoto;
    // Zero coins read "+0" here, unlike the trophies, where signedText() gives a plain "0".
    setText(txtCountCoin, countCoins >= 0 ? "+" + std::to_string(countCoins) : std::to_string(countCoins));
    setText(txtCountCup, signedText(countCup));
    setText(txtCountCupEnemy, signedText(countCupEnemy));
    setText(txtHeroName, GloalConstants::getMyName());
    // An empty name falls back to the localised word, the same test by which setFonts() picks the
    // font.
    setText(txtEnemyName, PlayerProfileManager::opponentName.empty() ? StringConstants::Enemy : PlayerProfileManager::opponentName);
    setFonts();
    HealthRefill();
}

// Called for a real win only, since each call takes the next chest of the cycle.
void MenuWinLose::settleChest() {
    IS_COLLECT_COINS_FROM_WIN = true;
    // The cycle moves on even when the list is full; that chest is then lost.
    const int next = Util::getNextChest();
    const bool stored = GloalConstants::addChest(next);
    // Exactly one of the two outcomes is recorded: a stored chest leaves its number in chestWon, a
    // full list leaves -1 there and sets chestLost.
    chestWon = stored ? next : -1;
    chestLost = !stored;
}

// Each bar gets its own side's maximum and current health first and the other side's after it, so
// the two calls pass the same four values in swapped pairs.
void MenuWinLose::HealthRefill() {
    if (auto* b = healtBarHeroSelf.get())
        b->SetWinScreenValues(true, HeroMovement::MAX_SELF_HERO_HEALTH, HeroMovement::SELF_HERO_HEALTH,
                              HeroMovement::MAX_ENEMY_HERO_HEALTH, HeroMovement::ENEMY_HERO_HEALTH);
    if (auto* b = healtBarHeroEnemy.get())
        b->SetWinScreenValues(false, HeroMovement::MAX_ENEMY_HERO_HEALTH, HeroMovement::ENEMY_HERO_HEALTH,
                              HeroMovement::MAX_SELF_HERO_HEALTH, HeroMovement::SELF_HERO_HEALTH);
}

// ---- figures -----------------------------------------------------------------------------------

namespace {
// A figure is shown, then loops its clip (its skeleton loads when the object first wakes).
void play(const engine::Ref<engine::AnimPlayer>& figure, std::string* clipOut, const std::string& clip) {
    // The clip's name is kept for the hero figures; the towers pass null, as nothing is kept for
    // them.
    if (clipOut) *clipOut = clip;
    if (auto* f = figure.get()) {
        f->gameObject()->setActive(true);
        f->play(clip, true);
    }
}
}  // namespace

void MenuWinLose::HeroWinLose(int hero, int enemy) {
    // Equal counts would pose the player as the loser, but Reset() calls this only when the counts
    // differ.
    const bool heroLost = enemy >= hero;
    play(skeletonGraphicHero, &heroFigure, heroLost ? "loose" : "win");
    play(skeletonGraphicEnemy, &enemyFigure, heroLost ? "win" : "loose");
    // Everything that belongs to the tower view is switched off too, since an earlier result may
    // have left it on.
    show(skeletonGraphicTowerHero, false);
    show(skeletonGraphicTowerEnemy, false);
    for (auto* m : {&objTowerCrossHero, &objTowerTikHero, &objTowerCrossEnemy, &objTowerTikEnemy}) show(*m, false);
    if (auto* b = healtBarHeroSelf.get()) b->gameObject()->setActive(true);
    if (auto* b = healtBarHeroEnemy.get()) b->gameObject()->setActive(true);
}

// Counterpart of HeroWinLose(): heroes and health bars go, and the clip names are cleared because
// no hero figure is on screen. Both towers play the same clip, so only the marks tell the result;
// at 1-0 the player's tower gets the tick and the opponent's the cross.
void MenuWinLose::TowerWinLose(int hero, int enemy) {
    show(skeletonGraphicHero, false);
    show(skeletonGraphicEnemy, false);
    heroFigure.clear();
    enemyFigure.clear();
    show(healtBarHeroSelf, false);
    show(healtBarHeroEnemy, false);
    play(skeletonGraphicTowerHero, nullptr, "idal");
    play(skeletonGraphicTowerEnemy, nullptr, "idal");
    const bool heroLeads = hero > enemy;
    show(objTowerTikHero, heroLeads);
    show(objTowerCrossEnemy, heroLeads);
    show(objTowerCrossHero, !heroLeads);
    show(objTowerTikEnemy, !heroLeads);
}

// Nobody leads, so both heroes play the resting clip, the health bars stay up, and towers and
// marks are off.
void MenuWinLose::OnDraw() {
    play(skeletonGraphicHero, &heroFigure, "idal");
    play(skeletonGraphicEnemy, &enemyFigure, "idal");
    show(skeletonGraphicTowerHero, false);
    show(skeletonGraphicTowerEnemy, false);
    for (auto* m : {&objTowerCrossHero, &objTowerTikHero, &objTowerCrossEnemy, &objTowerTikEnemy}) show(*m, false);
    show(healtBarHeroSelf, true);
    show(healtBarHeroEnemy, true);
}

// ---- presentation -----------------------------------------------------------------------------

void MenuWinLose::transition(bool won) {
    // The resting places, remembered once so that a second result starts from them again.
    if (auto* p = pnlButtonOk.get()) yPnlButtn = localY(p);
    // Title, marker and group all belong to one side, the winner's. ShowVictoryIconZoom,
    // ShowVictoryIconMove and MoveVictoryOnPlace choose by isWin and so move the same objects that
    // are displaced here.
    engine::GameObject* title = objOf(won ? txtVictory : txtEnemyVictory);
    engine::GameObject* marker = (won ? imgTMPForVictoryPos : imgTMPForVictoryPosEnemy).get();
    engine::GameObject* group = (won ? objHeroTxtGroupForWin : objEnemyHeroTxtGroupForWin).get();
    // Read before the title is moved to its marker below; MoveVictoryOnPlace() slides it back to
    // this height.
    yTxtVictory = localY(title);
    if (auto* h = heroGroupMove.get()) xHero = localX(h);
    if (auto* e = enemyHeroGroupMove.get()) xEnemyHero = localX(e);
    if (group) posYOfVictory = {localX(group), localY(group), 0};
    // The buttons wait hidden at -400 until ShowButtonGroup() slides them to the height stored in
    // yPnlButtn.
    setLocalY(pnlButtonOk.get(), -400);
    show(pnlButtonOk, false);
    if (marker) setLocalY(title, localY(marker));
    // The two columns start 1800 units out on opposite sides, and ShowHeroLoose() slides each to
    // the x read above. Those reads must stay ahead of these lines, or the columns would rest off
    // to the sides.
    setLocalX(heroGroupMove.get(), -1800);
    setLocalX(enemyHeroGroupMove.get(), 1800);
    show(heroGroupMove, false);
    show(enemyHeroGroupMove, false);
    show(imgRedBlueGradiant, false);
    show(pnlCoin, false);
    show(chest, false);
    // The objects around the crowns are hidden and not the images, so ShowShiles() brings each one
    // in with the tint that Reset() gives it.
    for (auto* icons : {&imgHeroCrown, &imgEnemyCrown})
        for (auto& i : *icons) show(parentOf(i), false);
    if (group) {
        // The title group opens at height 0 and twice its size. Only y is changed, so the later
        // slide back needs that one axis.
        setLocalY(group, 0);
        group->transform().setLocalScale({2, 2, 2});
    }
    // Only the winner's title group is on screen until the columns come in.
    show(objHeroTxtGroupForWin, won);
    show(objEnemyHeroTxtGroupForWin, !won);
    invoke("ShowVictoryIconZoom", 0.1f);
}

// A draw comes through here as well, but without the winning sound.
void MenuWinLose::ShowTransition() {
    if (!isDraw) SoundManager::Play(SOUND::SOUND_WIN);
    transition(true);
}

// Plays no sound of its own; Reset() plays the losing one right after this call.
void MenuWinLose::ShowTransitionLoose() { transition(false); }

// First link of the chain, 0.1 s after transition(). Counted from there, the group shrinks to
// normal size until 0.6 s, the landing sound comes at 0.3 s and the move starts at 0.8 s, when the
// shrinking is over.
void MenuWinLose::ShowVictoryIconZoom() {
    SoundManager::Play(SOUND::SHIELD_TRAVEL);
    if (auto* g = (isWin ? objHeroTxtGroupForWin : objEnemyHeroTxtGroupForWin).get()) engine::Tweens::scale(g, 1.0f, 0.5f);
    invoke("ShieldPlaceSound", 0.2f);
    invoke("ShowVictoryIconMove", 0.7f);
}

void MenuWinLose::ShieldPlaceSound() { SoundManager::Play(SOUND::SHIELD_PLACE); }

void MenuWinLose::ShowVictoryIconMove() {
    SoundManager::Play(SOUND::SHIELD_TRAVEL);
    if (auto* g = objHeroTxtGroupForWin.get(); g && isWin) slide(g, false, posYOfVictory.y, 0.5f);
    if (auto* g = objEnemyHeroTxtGroupForWin.get(); g && !isWin) slide(g, false, posYOfVictory.y, 0.5f);
    show(imgRedBlueGradiant, true);
    ShowHeroLoose();  // the hero columns slide in here as they do for a loss
    // The columns need one second to slide in, so the health bars are released just as they
    // arrive.
    invoke("ShowHealthAnim", 1);
    invoke("MoveVictoryOnPlace", 0.7f);
}

// Only raises the flag; update() does the zoom, and only if the match was decided in sudden death.
void MenuWinLose::ShowHealthAnim() { ShowHealthAnimation = true; }

void MenuWinLose::MoveVictoryOnPlace() {
    if (auto* t = objOf(isWin ? txtVictory : txtEnemyVictory)) slide(t, false, yTxtVictory, 0.3f);
    // The slide above takes 0.3 s, so the crowns appear when the title has come to rest.
    invoke("ShowShiles", 0.3f);
}

void MenuWinLose::ShowShiles() {
    for (auto* icons : {&imgHeroCrown, &imgEnemyCrown})
        for (auto& i : *icons) show(parentOf(i), true);
    const int P = hero_, E = enemy_;
    // Schedules the opponent's crowns one after another, at 0.3, 0.7 and 1.2 s: an opponent with 2
    // crowns gets the first two calls and not the third. It serves both branches below.
    auto opponentIcons = [&] {
        if (E >= 1) invoke("CrossBoShildActiveLoose", 0.3f);
        if (E >= 2) invoke("CaselTowerShildActiveLoose", 0.7f);
        if (E >= 3) invoke("TimerShildActiveLoose", 1.2f);
    };
    if (isWin) {  // a draw too
        if (P >= 1) invoke("CrossBoShildActive", 0.3f);
        if (P >= 2) invoke("CaselTowerShildActive", 0.7f);
        if (P >= 3) invoke("TimerShildActive", 1.2f);
        opponentIcons();
        // The reward follows 0.4 s after the player's last possible crown: at 1.6 s when a third
        // one comes at 1.2 s, otherwise at 1.1 s, after a second one at 0.7 s. A draw keeps 1.1 s
        // whatever its count.
        invoke("ShowReword", !isDraw && P >= 3 ? 1.6f : 1.1f);
        return;
    }
    // After a loss the buttons do not wait for the reward panel.
    invoke("ShowButtonGroup", 1);
    if (P >= 1) {
        invoke("CrossBoShildActive", 0.3f);
        invoke("ShowHeroLoose", 0.3f);
    }
    // On a loss enemy_ is above hero_ and at most 3, so hero_ cannot exceed 2 and there is no
    // third crown of the player's to schedule.
    if (P == 2) invoke("CaselTowerShildActive", 0.7f);
    opponentIcons();
    if (E >= 3) invoke("ShowReword", 1.6f);
    invoke("ShowReword", 1.1f);
    invoke("ShowHeroLoose", 0);
}

// Common body of the six crown steps below, which exist separately because invoke() passes a name
// and no arguments. An index beyond the array shows nothing, though both sounds still play.
void MenuWinLose::crownIcon(bool mine, size_t index) {
    SoundManager::Play(SOUND::SHIELD_TRAVEL);
    auto& icons = mine ? imgHeroCrown : imgEnemyCrown;
    if (index < icons.size()) show(icons[index], true);
    invoke("ShieldPlaceSound", 0.1f);
}

void MenuWinLose::CrossBoShildActive() { crownIcon(true, 0); }
void MenuWinLose::CaselTowerShildActive() { crownIcon(true, 1); }
void MenuWinLose::TimerShildActive() { crownIcon(true, 2); }
void MenuWinLose::CrossBoShildActiveLoose() { crownIcon(false, 0); }
void MenuWinLose::CaselTowerShildActiveLoose() { crownIcon(false, 1); }
void MenuWinLose::TimerShildActiveLoose() { crownIcon(false, 2); }

void MenuWinLose::ShowReword() {
    show(objOf(txtRewards), true);
    setText(txtRewards, StringConstants::Rewards);
    show(pnlCoin, true);
    SoundManager::Play(SOUND::CHEST_CARD_OVERVIEW);
    // Only a real win has a chest to show; a draw or a loss ends with the coin panel. The buttons
    // follow half a second after the chest would.
    if (isWin && !isDraw) invoke("ShowChest", 0.5f);
    invoke("ShowButtonGroup", 1);
}

void MenuWinLose::ShowChest() {
    // The chest was settled when the screen opened; this only shows it.
    if (auto* old = chestAnimator.get()) engine::destroy(old->gameObject());
    chestAnimator = {};
    if (chestWon >= 0 && MenuBattle::CHEST_BLANK_AVAILABLE > 0) {
        show(objChestFull, false);
        const ChestType type = MenuGlobal::GetChestTypeFromInt(chestWon);
        show(chest, true);
        // The kind's own chest lands in the holder and rests there.
        if (auto* holder = chest.get())
            chestAnimator = ChestAnimator::Create(type, holder, static_cast<int>(ChestAnimState::Box_AppearWithIdealForCard));
        setText(txtChestName, MenuGlobal::GetChestName(type) + " " + StringConstants::Chest);
        return;
    }
    show(chest, true);
    show(objChestFull, true);
    setText(txtChestName, StringConstants::Chest_Slots_Full);
}

void MenuWinLose::ShowButtonGroup() {
    if (auto* p = pnlButtonOk.get()) {
        // Can run more than once for a result, as both ShowShiles() and ShowReword() schedule it.
        // A repeat slides towards the same height, and the popup test below stops a second
        // question while the first is open.
        p->setActive(true);
        slide(p, false, yPnlButtn, 0.7f);
    }
    show(btnHome, true);
    show(btnNext, true);
    // The rate-us question is kept from a player who has lost; a draw may still bring it.
    if (!isWin) return;
    // The rate-us question, at most once per screen.
    if (!objMenuRateUs || engine::shown(objMenuRateUs)) return;
    if (MenuRateUs::CheckRateUpPopShow()) {
        show(objMenuRateUs, true);
        // The crown images listed for the popup go dark while it is open, and the hook below lets
        // the popup turn them on again. Noting the hook in rateUsHooked_ is what makes onDestroy()
        // clear it.
        EnableDisableShildsForRateUs(false);
        engine::Ref<MenuWinLose> self(this);
        rateUsHooked_ = true;
        MenuRateUs::EnableDisableShildsForRateUs = [self](bool on) {
            if (auto* s = self.get()) s->EnableDisableShildsForRateUs(on);
        };
    }
}

// Slides both columns to their resting places in one second, for a win as well as for a loss. A
// repeated call aims at the same places.
void MenuWinLose::ShowHeroLoose() {
    if (auto* h = heroGroupMove.get()) {
        h->setActive(true);
        slide(h, true, xHero, 1);
    }
    if (auto* e = enemyHeroGroupMove.get()) {
        e->setActive(true);
        slide(e, true, xEnemyHero, 1);
    }
}

void MenuWinLose::StarConfity() {
    show(objConfity, true);
    SoundConfityPlay();
}
void MenuWinLose::StopConfity() { show(objConfity, false); }
void MenuWinLose::SoundConfityPlay() { SoundManager::Play(SOUND::CONFITY); }

// ---- per frame: the rematch that can no longer happen, the health zoom -----------------------------

void MenuWinLose::update() {
    if (CheckAtUpdate) {
        const bool connected = GloalConstants::isOpponentConnected;
        // Two cases end the hope of a rematch: the opponent is connected and the player has asked,
        // but a disconnect was reported earlier; or the opponent is not connected and either side
        // has asked. As long as nobody has asked, a lost connection brings no message from here.
        if ((connected && heroRematchPressed && HeroDisconnected) ||
            (!connected && (heroRematchPressed || opponentRematchPressed))) {
            // Cleared before the message, which would otherwise open again in every frame while
            // the condition holds.
            CheckAtUpdate = false;
            OpenEnemyMsg(StringConstants::Sorry_cant_play, false, true);
        }
    }
    // Three conditions meet here: the match went to sudden death, the presentation has reached
    // ShowHealthAnim(), and the zoom has not run for this result.
    if (isOnHeroHealthConsider && ShowHealthAnimation && !isScaleHeathDone) {
        for (auto* b : {healtBarHeroSelf.get(), healtBarHeroEnemy.get()})
            if (b) engine::Tweens::scale(b->gameObject(), 0.5f, 0.3f);
        isScaleHeathDone = true;
        startCoroutine(healthSettle());
    }
}

// Second half of the zoom. The wait of 0.5 s outlasts the 0.3 s tween to scale 0.5; any tween
// still on the bar is then killed, so that it cannot overwrite the final scale of 0.24.
engine::Coroutine MenuWinLose::healthSettle() {
    co_await engine::WaitForSeconds(0.5f);
    for (auto* b : {healtBarHeroSelf.get(), healtBarHeroEnemy.get()})
        if (b) {
            engine::Tweens::kill(b->gameObject());
            b->gameObject()->transform().setLocalScale({0.24f, 0.24f, 0.24f});
        }
}

// ---- rematch and bubbles -----------------------------------------------------------------------

void MenuWinLose::OnClickRematch() {
    // Turning the button grey changes only its look, so the click is refused by this flag.
    if (disableRematch) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    LoadingScene::ResetHome();
    // Set before the request goes out, so a disconnect reported from then on already counts as a
    // refused rematch.
    heroRematchPressed = true;
    if (UtilSingleton::refrence) UtilSingleton::refrence->Rematch();
    else {
        // Without the hub there is nobody to pass the request to, so the button is turned off.
        engine::log::warning("Exception no match connection for the rematch");
        disableRematchButton();
    }
}

// Takes its arguments by value because it goes on after the caller has returned; a reference to
// the caller's string could be dead after the first co_await. The panel is looked up again after
// the wait for the same reason.
engine::Coroutine MenuWinLose::bubble(engine::Ref<engine::GameObject> panel, engine::Ref<engine::Text> text, std::string msg,
                                      bool first, bool rematch, bool disable) {
    if (auto* p = panel.get()) {
        p->setActive(true);
        // Only the first message grows from nothing; a later one starts from the size the bubble
        // already has.
        if (first) p->transform().setLocalScale({0, 0, 0});
    }
    co_await engine::WaitForNextFrame();
    setText(text, msg);
    // The y scale ends at -1, which turns the panel upside down, and its children with it unless
    // their own scale turns them back.
    if (auto* p = panel.get()) engine::Tweens::scale(p, engine::Vec3{1, -1, 1}, 0.2f);
    co_await engine::WaitForSeconds(0.2f);
    if (rematch) opponentRematchPressed = true;
    if (disable) disableRematchButton();
}

// Once the player's own message is up, the rematch button is off. The bubble grows from nothing
// each time, since first is always true here.
void MenuWinLose::OpenHeroMsg(const std::string& msg) {
    disableRematchButton();
    startCoroutine(bubble(heroMsgPanel, txtHeroMsg, msg, true, false, false));
}

void MenuWinLose::OpenEnemyMsg(const std::string& msg, bool rematch, bool disablerematchButton) {
    // Read before the flag is raised in the next line, or no message would count as the first.
    // Reset() lowers the flag for a new result.
    const bool first = !IsOpponentMsgShown;
    IsOpponentMsgShown = true;
    // Flags the caller relies on are set at once as well; the bubble only animates.
    if (rematch) opponentRematchPressed = true;
    if (disablerematchButton) disableRematchButton();
    startCoroutine(bubble(enemyMsgPanel, txtEnemyMsg, msg, first, rematch, disablerematchButton));
}

void MenuWinLose::OnDissConnectionAtResult() {
    // If the player has already asked for a rematch, the refusal is shown at once, and only once
    // until the button is enabled again. If not, only HeroDisconnected below is noted, and
    // update() tests it after a later press.
    if (CheckOnDisconnect && heroRematchPressed) {
        CheckOnDisconnect = false;
        OpenEnemyMsg(StringConstants::Sorry_cant_play, false, true);
    }
    HeroDisconnected = true;
}

// ---- leaving -----------------------------------------------------------------------------------

void MenuWinLose::leave(bool toBattlePage) {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    LoadingScene::ResetHome();
    // Set after ResetHome(), so the choice stands whatever that call resets.
    LoadingScene::IS_HOME_FROM_WIN_ONLINE = toBattlePage;
    // With a hub the way home is left to it, and the return keeps the scene from being loaded from
    // here as well.
    if (auto* hub = UtilSingleton::refrence) {
        hub->restartTheInGameToHome();
        return;
    }
    LoadingScene::IS_COME_FROM_INGAME_TO_MENU = true;
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
}

// Home and Next take the same way out and differ only in IS_HOME_FROM_WIN_ONLINE, true for Home
// and false for Next.
void MenuWinLose::OnClickHome() { leave(true); }
void MenuWinLose::OnClickNext() { leave(false); }

// An open rate-us popup takes the key first; only without one does the press leave the screen.
void MenuWinLose::OnClickBack() {
    if (auto* r = MenuRateUs::instance.get(); r && engine::shown(objMenuRateUs)) {
        r->OnClickBack();
        return;
    }
    OnClickHome();
}

// Differs from OnClickBack() in the last step alone: with no popup open the device key acts as
// Next and not as Home.
void MenuWinLose::OnClickSystemBack() {
    if (auto* r = MenuRateUs::instance.get(); r && engine::shown(objMenuRateUs)) {
        r->OnClickBack();
        return;
    }
    OnClickNext();
}
