/*
 * Settles a finished campaign match and then plays its result screen. Reset reads the crowns,
 * decides win or loss, hands out coins and chest, ends the tutorial if one was running, and saves
 * before the first animation step runs. The show that follows is a chain of delayed calls by name,
 * each step scheduling the next and reading what Reset left in isWin, crowns, chestWon, chestLost
 * and wasTutorial. The buttons then leave for the menu or replay the level, and a watched video
 * can add coins once more.
 */
#include "battle/MenuWinLoseOffline.h"

#include <optional>

#include <algorithm>
#include <functional>

#include "battle/MenuChallenges.h"
#include "battle/MenuFTUEIngame.h"
#include "battle/MenuWinLose.h"
#include "battle/OfflineLevels.h"
#include "cards/MenuDailyRewards.h"
#include "core/ChestType.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/BackKeyEventsHandler.h"
#include "menus/MenuBattle.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "menus/MenuRateUs.h"
#include "menus/SSTools.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/anim/AnimPlayer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "services/AnalyticsData.h"
#include "services/CustomAnalytics.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(MenuWinLoseOffline);

using G = GloalConstants;

namespace {
// A label that is not assigned is skipped, so callers need no test of their own.
void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* p = t.get()) p->text = s;
}
// Switches the holder and leaves the icon's own active flag alone, so an empty holder can be on
// screen before its crown is lit.
void showParent(const engine::Ref<engine::GameObject>& icon, bool on) {
    if (auto* g = icon.get()) {
        if (auto* holder = g->transform().parent()) holder->gameObject()->setActive(on);
    }
}
// Levels are counted from 0 in the code but sent from 1: index 0 goes out as 1, which leaves 0
// free to mean the tutorial. Reset sends 2 for a win or 3 for a loss, then 4 in both cases.
void analytics(int index, bool tutorial) {
    if (auto* a = CustomAnalytics::Instance())
        a->OfflineLevel(index, tutorial ? 0 : MenuChallenges::levelCurrentSelected + 1);
}
}  // namespace

// Only scene references and the video reward are bound here. Results such as crowns, countCoins or
// chestWon stay out, since Reset works them out afresh.
void MenuWinLoseOffline::fields(engine::Fields& f) {
    f("videoRewardValue", videoRewardValue);
    f("imgCrossBo", imgCrossBo);
    f("imgTower", imgTower);
    f("imgTimer", imgTimer);
    f("objWinVictory", objWinVictory);
    f("objLoseDefeated", objLoseDefeated);
    f("objHeroTxtGroupForWin", objHeroTxtGroupForWin);
    f("objBtnReplay", objBtnReplay);
    f("objBtnContinue", objBtnContinue);
    f("objBtnClaim2X", objBtnClaim2X);
    f("objCoins", objCoins);
    f("txtCoins", txtCoins);
    f("chest", chest);
    f("objChestFull", objChestFull);
    f("pnlCoin", pnlCoin);
    f("pnlButtonGroup", pnlButtonGroup);
    f("objConfity", objConfity);
    f("btnHome", btnHome);
    f("chestImage", chestImage);
    f("imgBtnClaim2X", imgBtnClaim2X);
    f("txtChestName", txtChestName);
    f("txtRewards", txtRewards);
    f("txtVideoCoins", txtVideoCoins);
    f("txtReplay", txtReplay);
    f("txtContinue", txtContinue);
    f("txtVideoCoinCount", txtVideoCoinCount);
    f("txtVictory", txtVictory);
    f("txtLose", txtLose);
    f("imgCrossBoForRateUs", imgCrossBoForRateUs);
    f("imgTowerForRateUs", imgTowerForRateUs);
    f("imgTimerForRateUs", imgTimerForRateUs);
    f("objMenuRateUs", objMenuRateUs);
    f("imgRedBlueGradiant", imgRedBlueGradiant);
    f("skeletonGraphicHero", skeletonGraphicHero);
    f("skeletonGraphicHeroLoose", skeletonGraphicHeroLoose);
}

// txtCoins is not in the list; it only receives a plus sign and digits here.
void MenuWinLoseOffline::onEnable() {
    StringConstants::SetFont(std::initializer_list<engine::Ref<engine::Text>>{
        txtChestName, txtRewards, txtVideoCoins, txtVideoCoinCount, txtReplay, txtContinue, txtVictory, txtLose});
}

// The strings are the names that invoke uses for the delayed steps. A step renamed here must be
// renamed in its invoke call too, and a new step needs its own entry, or the chain stops at that
// point.
void MenuWinLoseOffline::awake() {
    expose("OnClickClaim2X", &MenuWinLoseOffline::OnClickClaim2X);
    expose("OnClickContinue", &MenuWinLoseOffline::OnClickContinue);
    expose("OnClickReplay", &MenuWinLoseOffline::OnClickReplay);
    expose("OnClickHome", &MenuWinLoseOffline::OnClickHome);
    expose("OnClickBack", &MenuWinLoseOffline::OnClickBack);
    expose("ShowVictoryIconZoom", &MenuWinLoseOffline::ShowVictoryIconZoom);
    expose("ShowVictoryIconMove", &MenuWinLoseOffline::ShowVictoryIconMove);
    expose("MoveVictoryOnPlace", &MenuWinLoseOffline::MoveVictoryOnPlace);
    expose("ShowShiles", &MenuWinLoseOffline::ShowShiles);
    expose("CrossBoShildActive", &MenuWinLoseOffline::CrossBoShildActive);
    expose("CaselTowerShildActive", &MenuWinLoseOffline::CaselTowerShildActive);
    expose("TimerShildActive", &MenuWinLoseOffline::TimerShildActive);
    expose("ShieldPlaceSound", &MenuWinLoseOffline::ShieldPlaceSound);
    expose("ShowReword", &MenuWinLoseOffline::ShowReword);
    expose("ShowChest", &MenuWinLoseOffline::ShowChest);
    expose("ShowButtonGroup", &MenuWinLoseOffline::ShowButtonGroup);
    expose("ShowHeroLoose", &MenuWinLoseOffline::ShowHeroLoose);
    expose("StarConfity", &MenuWinLoseOffline::StarConfity);
    expose("StopConfity", &MenuWinLoseOffline::StopConfity);
    expose("PlaySoundGamePlay", &MenuWinLoseOffline::PlaySoundGamePlay);
    expose("PlayHeroIdealAnim", &MenuWinLoseOffline::PlayHeroIdealAnim);
    // The device back key reaches this screen through these; held weakly, a gone screen is not shown.
    engine::Ref<MenuWinLoseOffline> self(this);
    // These hooks belong to a shared handler, so the screen that wakes last replaces those of an
    // earlier one.
    auto& back = BackKeyEventsHandler::battle;
    back.campaignResultShown = [self] { return self && self->gameObject()->activeInHierarchy(); };
    back.campaignResultBackEnabled = [self] { return self && self->EnableBackKey; };
    // Does not look at EnableBackKey itself; the flag is only reported through
    // campaignResultBackEnabled.
    back.campaignResultBack = [self] {
        if (auto* s = self.get()) s->OnClickBack();
    };
}

// ---- settlement --------------------------------------------------------------------------------

void MenuWinLoseOffline::Reset(bool isWon) {
    EnableBackKey = true;
    // Copied now because IS_FTUE_ON is cleared further down, while the later steps still have to
    // know which kind of match this was.
    wasTutorial = G::IS_FTUE_ON;
    // Opens the single video payment of this result; onAdClosed closes it again.
    videoPaid = false;
    // The first run is complete: the daily rewards' clock starts with it.
    if (wasTutorial && !engine::Prefs::hasKey("StateMenuLogin")) {
        // A reward window that already has a start keeps it. The StateMenuLogin key written next
        // keeps the whole block from running a second time.
        if (!engine::Prefs::hasKey(MenuDailyRewards::PREF_START)) MenuDailyRewards::StartWindowNow();
        engine::Prefs::setInt("StateMenuLogin", 1);
    }
    setText(txtVideoCoinCount, StringConstants::Get + " " + std::to_string(videoRewardValue));
    setText(txtVideoCoins, StringConstants::Coins);
    setText(txtReplay, StringConstants::Replay);
    setText(txtContinue, StringConstants::Continue);
    // No empty slot on the battle page: the full-slots marker is up from the start.
    show(objChestFull, MenuBattle::CHEST_BLANK_AVAILABLE <= 0 && !wasTutorial);
    // Everything starts hidden and is brought back by outcome: Replay only after a loss, the video
    // button only after a win outside the tutorial with an ad ready, the crowns one by one in
    // ShowShiles.
    for (auto* go : {&imgCrossBo, &imgTower, &imgTimer, &objBtnReplay, &objBtnClaim2X, &objConfity}) show(*go, false);
    disableWatchVideo = true;
    if (auto* t = txtRewards.get()) t->gameObject()->setActive(false);
    show(skeletonGraphicHero, false);
    show(skeletonGraphicHeroLoose, false);

    crowns = std::clamp(EnemyMovement::HERO_STAR_COUNT, 0, 3);
    // One crown is a loss even when isWon is true, yet outside the tutorial its star is still
    // recorded.
    if (crowns == 1) {
        if (!wasTutorial) MenuChallenges::UPDATAE_LEVEL_STAR_ONLY();
        isWin = false;
    } else {
        // Two or three crowns win whatever isWon says; only with no crowns at all does isWon
        // decide. So 2 crowns with isWon false is a win, and 0 crowns with isWon false is a loss.
        isWin = crowns >= 2 || (crowns == 0 && isWon);
    }
    AnalyticsData::IncrementMatchCount();

    if (isWin) {
        // Both delays count from now, so the confetti is up for 3.5 seconds.
        invoke("StarConfity", 0.5f);
        invoke("StopConfity", 4);
        OfflineLevels::SetCOUNTER_PLAY_DEFICALT_LEVEL(true);
        // Depends on the selected level and the player's XP level. The same amount goes to
        // SetMyCoins and onto the label, so 30 coins would read "+30".
        countCoins = OfflineLevels::GetWinCoins(MenuChallenges::levelCurrentSelected, G::GetMyXpLevel());
        G::SetMyCoins(countCoins);
        show(objCoins, true);
        setText(txtCoins, std::string("+").append(std::to_string(countCoins)));
        setText(txtVictory, StringConstants::VICTORY);
        show(objWinVictory, true);
        show(objLoseDefeated, false);
        auto* ads = Singleton<AdMobSdkManager>::Instance();
        // If any of these conditions fails, disableWatchVideo stays true and a click on the button
        // does nothing. White undoes the grey left by an earlier claim.
        if (!wasTutorial && ads && ads->IsRewardedAdAvailable()) {
            show(objBtnClaim2X, true);
            disableWatchVideo = false;
            if (auto* b = imgBtnClaim2X.get()) b->color = engine::Color::white();
        }
        if (auto* hero = skeletonGraphicHero.get()) hero->play("Screen", true);
        // Counted from now, while the hero only becomes visible about 0.8 seconds in, so the first
        // clip is seen for roughly 2.5 seconds before the idle loop takes over.
        invoke("PlayHeroIdealAnim", 3.25f);
        // This flag and the next are static and outlive the scene; this screen sets them on a win
        // and does not clear them.
        MenuWinLose::IS_COLLECT_COINS_FROM_WIN = true;
        MenuDailyRewards::IS_COME_FROM_DAILY_REWORD_AND_OFFLINE_WIN = true;
        analytics(2, wasTutorial);
    } else {
        SoundManager::Play(SOUND::SOUND_LOSE);
        OfflineLevels::SetCOUNTER_PLAY_DEFICALT_LEVEL(false);
        countCoins = 0;
        show(objCoins, false);
        setText(txtLose, StringConstants::DEFEATED);
        show(objWinVictory, false);
        show(objLoseDefeated, true);
        show(objBtnReplay, true);
        analytics(3, wasTutorial);
    }
    analytics(4, wasTutorial);

    // The lasting steps of the later presentation, all now.
    chestWon = -1;
    // Both chest results are cleared for a loss as well, because settleChest runs only after a
    // win.
    chestLost = false;
    if (isWin) {
        // Must come before the unlock update: settleChest recognises the newest level by comparing
        // it with MAX_UNLOCK_LEVEL, and once that has moved on a first win would look like a
        // replay and bring no chest.
        settleChest();
        if (!wasTutorial) MenuChallenges::UPDATAE_MAX_UNLOCK_LEVEL();
    }
    // IS_FTUE_ON_MENU is a separate flag and is left as it is; OnClickContinue still reads it.
    if (wasTutorial) {
        G::IS_FTUE_ON = false;
        MenuFTUEIngame::STEP_COUNTER = 0;
        MenuFTUEBlackScreen::STEP_COUNTER = 0;
    }
    // The presentation steps do not save, so a new lasting change in the settlement belongs above
    // this call.
    G::SavingData();
    // The tutorial is played as level index 0 but is no level of the map: it records nothing.
    const std::string played = wasTutorial ? "tutorial" : "level " + std::to_string(MenuChallenges::levelCurrentSelected + 1);
    engine::log::info("campaign result: " + played + " crowns " +
                      std::to_string(crowns) + (isWin ? " won" : " lost") + ", coins " + std::to_string(countCoins) +
                      ", unlocked " + std::to_string(OfflineLevels::MAX_UNLOCK_LEVEL));

    if (isWin) ShowTransition();
    else ShowTransitionLoose();
    // Falls after the whole chain in both outcomes: the buttons come at about 4.4 seconds at the
    // latest on a win and 2.5 on a loss.
    invoke("PlaySoundGamePlay", 8);
}

// Only the first win of the newest level brings a chest. Full slots show "Chest Slots Full!" (a
// replay of an older level too, which brings none) and lose it, unless it is gold (opened on the
// home screen) or the tutorial's.
void MenuWinLoseOffline::settleChest() {
    using R = OfflineChallengesLevelReword;
    // Counted from 0, while MAX_UNLOCK_LEVEL counts from 1. With MAX_UNLOCK_LEVEL 5, index 4 is
    // the newest level and earns a reward; index 3 gives 4, does not match, and leaves reward
    // empty.
    const int level = MenuChallenges::levelCurrentSelected;
    std::optional<R> reward;
    if (level + 1 == OfflineLevels::MAX_UNLOCK_LEVEL) {
        reward = OfflineLevels::GetOfflineChallegesLevelReword(level);
        // A level with no reward or a card listed gives a wooden chest instead.
        if (*reward == R::NULL_ || *reward == R::CARD) reward = R::CHEST_WOOD;
    }
    // Either sign is enough: the stored list being full, or the battle page counting no blank
    // slot.
    const bool noRoom = G::IsChestSlotFull() || MenuBattle::CHEST_BLANK_AVAILABLE <= 0;
    // An empty reward also compares unequal to gold, which is how a replay with full slots gets
    // the notice. The test for an empty reward must therefore stay below this block.
    if (noRoom && reward != R::CHEST_GOLD && !wasTutorial) {
        chestLost = true;
        return;
    }
    if (!reward) return;
    // Gold never goes through addChest and takes no slot; the flag marks it for opening, and
    // chestWon is set only so that ShowChest can draw it.
    if (*reward == R::CHEST_GOLD) {
        IS_CHEST_OPEN_FROM_OFFLINE_WIN = true;
        chestWon = static_cast<int>(ChestType::Gold);
        return;
    }
    // Gold has already returned, so whatever is not silver is stored as wood.
    const int type = static_cast<int>(*reward == R::CHEST_SILVER ? ChestType::Silver : ChestType::Wood);
    // The tutorial skips the room test above, so its chest can still be refused here and then
    // counts as lost.
    if (G::addChest(type)) chestWon = type;
    else chestLost = true;
}

// ---- presentation -----------------------------------------------------------------------------

void MenuWinLoseOffline::ShowTransition() {
    // The losing side has no such call because Reset has already played its sound.
    SoundManager::Play(SOUND::SOUND_WIN);
    startTransition();
}

void MenuWinLoseOffline::ShowTransitionLoose() {
    // The beaten hero waits unseen until ShowHeroLoose fades it in.
    if (auto* hero = skeletonGraphicHeroLoose.get()) {
        hero->gameObject()->setActive(true);
        hero->play("loose", true);
        if (auto* g = hero->getComponent<engine::Graphic>()) g->color.a = 0;
        hero->gameObject()->setActive(false);
    }
    startTransition();
}

// The fade starts from the alpha of 0 that ShowTransitionLoose set; without that step the hero
// would simply pop in.
void MenuWinLoseOffline::ShowHeroLoose() {
    auto* hero = skeletonGraphicHeroLoose.get();
    if (!hero) return;
    hero->gameObject()->setActive(true);
    if (auto* g = hero->getComponent<engine::Graphic>()) engine::Tweens::fade(g, 1.0f, 0.5f);
}

void MenuWinLoseOffline::PlayHeroIdealAnim() {
    if (auto* hero = skeletonGraphicHero.get()) hero->play("Screen-Idal", true);
}

// Both outcomes open the same way: the panels hidden, the buttons waiting below the screen, the
// title big in the middle; the later steps bring each to its place.
void MenuWinLoseOffline::startTransition() {
    if (auto* rt = rectOf(pnlButtonGroup)) {
        // The resting height is read only on the first result. On a later one the panel may still
        // be at its start position or in mid-slide, and that height would be kept as the place to
        // return to.
        if (!restingKept_) yPnlButtn = rt->anchoredPosition.y;
        rt->anchoredPosition.y = ButtonsStartY;
    }
    show(pnlButtonGroup, false);
    show(pnlCoin, false);
    show(chest, false);
    show(imgRedBlueGradiant, false);
    for (auto* icon : {&imgCrossBo, &imgTower, &imgTimer}) showParent(*icon, false);
    if (auto* g = objHeroTxtGroupForWin.get()) {
        if (auto* rt = rectOf(objHeroTxtGroupForWin)) {
            if (!restingKept_) posYOfVictory = rt->anchoredPosition.y;
            rt->anchoredPosition.y = 0;
        }
        g->transform().setLocalScale({2, 2, 2});
    }
    // Set only after both panels have been read; any earlier and the title's resting height would
    // be missed.
    restingKept_ = true;
    // From here the times add up: zoom at 0.1 seconds, move at 0.8, then the crown holders at 1.8
    // on a win or 1.5 on a loss.
    invoke("ShowVictoryIconZoom", 0.1f);
}

// Gives null for an unassigned object as well as for one without a RectTransform, so callers test
// just the result.
engine::RectTransform* MenuWinLoseOffline::rectOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->getComponent<engine::RectTransform>() : nullptr;
}

// Moves y alone, from wherever it is when the tween runs, and leaves x untouched.
void MenuWinLoseOffline::slideY(const engine::Ref<engine::GameObject>& go, float y, float seconds) {
    auto* rt = rectOf(go);
    if (!rt) return;
    engine::Tweens::to(rt, std::function<float()>([rt] { return rt->anchoredPosition.y; }),
                       std::function<void(float)>([rt](float v) { rt->anchoredPosition.y = v; }), y, seconds);
}

// The title shrinks from the double size set in startTransition. The placing sound falls inside
// that half second, and the move begins 0.2 seconds after the shrinking ends.
void MenuWinLoseOffline::ShowVictoryIconZoom() {
    SoundManager::Play(SOUND::SHIELD_TRAVEL);
    if (auto* g = objHeroTxtGroupForWin.get()) engine::Tweens::scale(g, 1.0f, 0.5f);
    invoke("ShieldPlaceSound", 0.2f);
    invoke("ShowVictoryIconMove", 0.7f);
}

void MenuWinLoseOffline::ShowVictoryIconMove() {
    SoundManager::Play(SOUND::SHIELD_TRAVEL);
    slideY(objHeroTxtGroupForWin, posYOfVictory, 0.5f);
    show(imgRedBlueGradiant, true);
    if (isWin) show(skeletonGraphicHero, true);
    // A win takes a detour of 0.3 seconds through MoveVictoryOnPlace; a loss goes straight to the
    // crowns, and its hero appears from there.
    invoke(isWin ? "MoveVictoryOnPlace" : "ShowShiles", 0.7f);
}

void MenuWinLoseOffline::MoveVictoryOnPlace() { invoke("ShowShiles", 0.3f); }

void MenuWinLoseOffline::ShowShiles() {
    for (auto* icon : {&imgCrossBo, &imgTower, &imgTimer}) showParent(*icon, true);
    if (isWin) {
        invoke("CrossBoShildActive", 0.3f);
        invoke("CaselTowerShildActive", 0.7f);
        // The rewards follow the last crown by 0.4 seconds in both cases: 1.2 to 1.6 with the
        // timer crown, 0.7 to 1.1 without it. Changing one delay means changing its partner.
        if (crowns >= 3) {
            invoke("TimerShildActive", 1.2f);
            invoke("ShowReword", 1.6f);
        } else {
            invoke("ShowReword", 1.1f);
        }
    } else {
        // A loss has no reward step, so the buttons are scheduled directly from here.
        invoke("ShowButtonGroup", 1);
        if (crowns == 1) invoke("CrossBoShildActive", 0.3f);
        // With one crown the hero fades in together with it; with none there is nothing to wait
        // for.
        invoke("ShowHeroLoose", crowns == 1 ? 0.3f : 0.0f);
    }
}

// The crown becomes visible only because ShowShiles has already switched its holder on. The
// placing sound follows the travel sound by 0.1 seconds, as it does for the other two crowns.
void MenuWinLoseOffline::CrossBoShildActive() {
    SoundManager::Play(SOUND::SHIELD_TRAVEL);
    show(imgCrossBo, true);
    invoke("ShieldPlaceSound", 0.1f);
}
void MenuWinLoseOffline::CaselTowerShildActive() {
    SoundManager::Play(SOUND::SHIELD_TRAVEL);
    show(imgTower, true);
    invoke("ShieldPlaceSound", 0.1f);
}
void MenuWinLoseOffline::TimerShildActive() {
    SoundManager::Play(SOUND::SHIELD_TRAVEL);
    show(imgTimer, true);
    invoke("ShieldPlaceSound", 0.1f);
}
void MenuWinLoseOffline::ShieldPlaceSound() { SoundManager::Play(SOUND::SHIELD_PLACE); }

// Reached only after a win. The chest comes half a second before the buttons, so the player sees
// what was won before being able to tap on.
void MenuWinLoseOffline::ShowReword() {
    if (auto* t = txtRewards.get()) {
        t->text = StringConstants::Rewards;
        t->gameObject()->setActive(true);
    }
    show(pnlCoin, true);
    SoundManager::Play(SOUND::CHEST_CARD_OVERVIEW);
    invoke("ShowChest", 0.5f);
    invoke("ShowButtonGroup", 1);
}

void MenuWinLoseOffline::ShowChest() {
    // A lost chest still opens the chest panel, but with the full-slots marker and text in place
    // of a chest name.
    if (chestLost) {
        show(chest, true);
        show(objChestFull, true);
        setText(txtChestName, StringConstants::Chest_Slots_Full);
        return;
    }
    // Reset may have raised the marker because the slots were full, yet a gold chest is won all
    // the same and must not be shown as lost.
    show(objChestFull, false);
    // A replay with free slots ends here, and the chest panel stays hidden as startTransition left
    // it.
    if (chestWon < 0) return;
    SoundManager::Play(SOUND::CHEST_CARD_OVERVIEW);
    show(chest, true);
    // The word serves twice, in the sprite name ("chest_Gold") and in the label, so changing it
    // for display would also change which picture is looked up.
    const char* name = chestWon == static_cast<int>(ChestType::Gold)     ? "Gold"
                       : chestWon == static_cast<int>(ChestType::Silver) ? "Silver"
                                                                         : "Wood";
    if (auto* img = chestImage.get()) img->sprite = std::string("chest_") + name;
    setText(txtChestName, std::string(name) + " " + StringConstants::Chest);
}

void MenuWinLoseOffline::ShowButtonGroup() {
    show(pnlButtonGroup, true);
    // Slides up from ButtonsStartY to the height startTransition remembered.
    slideY(pnlButtonGroup, yPnlButtn, 0.7f);
    show(btnHome, true);
    show(objBtnContinue, true);
    if (isWin && !wasTutorial) CheckRateUsPop();
    // The tutorial's result leaves only by its buttons.
    if (wasTutorial) EnableBackKey = false;
}

void MenuWinLoseOffline::CheckRateUsPop() {
    // The popup's own condition is asked only when the scene has a popup to show.
    if (!objMenuRateUs || !MenuRateUs::CheckRateUpPopShow()) return;
    // Held weakly: a popup closed after the scene went gives icons back to nobody.
    engine::Ref<MenuWinLoseOffline> self(this);
    // Installed before the popup opens, so that closing it can already switch the icons back on.
    MenuRateUs::EnableDisableShildsForRateUs = [self](bool on) {
        if (auto* s = self.get()) s->EnableDisableShildsForRateUs(on);
    };
    show(objMenuRateUs, true);
    EnableDisableShildsForRateUs(false);
}

bool MenuWinLoseOffline::rateUsShown() const { return engine::shown(objMenuRateUs); }

void MenuWinLoseOffline::EnableDisableShildsForRateUs(bool isActive) {
    // Disables the image components, not their objects, so the active flags used by the crown
    // steps are not disturbed.
    for (auto* img : {&imgCrossBoForRateUs, &imgTowerForRateUs, &imgTimerForRateUs})
        if (auto* i = img->get()) i->setEnabled(isActive);
}

void MenuWinLoseOffline::StarConfity() {
    show(objConfity, true);
    SoundManager::Play(SOUND::CONFITY);
}
void MenuWinLoseOffline::StopConfity() { show(objConfity, false); }
void MenuWinLoseOffline::PlaySoundGamePlay() { SoundManager::Play(SOUND::SOUND_BACKGROUND); }

// ---- buttons ----------------------------------------------------------------------------------

void MenuWinLoseOffline::OnClickClaim2X() {
    engine::log::info("======== OnClickClaim2X");
    // True unless Reset found an ad ready, and true again after the first click, so one result
    // offers one video.
    if (disableWatchVideo) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (auto* ads = Singleton<AdMobSdkManager>::Instance()) {
        // The reward and its receiver are registered before the ad is shown; the payment itself
        // waits for onAdClosed.
        ads->setReward(RewardType::COINS, videoRewardValue, this);
        ads->ShowRewardedAd("OfflineWinLooseWatchVideoCoin");
    }
    disableWatchVideo = true;
    if (auto* b = imgBtnClaim2X.get()) b->color = engine::Color{0.5f, 0.5f, 0.5f, 1};
}

void MenuWinLoseOffline::onAdClosed(RewardType _rewardType, int _videoRewardValue) {
    // Other reward types are ignored, and a second call for the same result pays nothing.
    if (_rewardType != RewardType::COINS || videoPaid) return;
    videoPaid = true;
    G::SetMyVideoCoins(_videoRewardValue);
    std::string msg = StringConstants::XX_coins_rewarded;
    // Only the first "XX" is replaced: "XX coins" with 50 becomes "50 coins". A text without the
    // mark is shown unchanged.
    if (auto at = msg.find("XX"); at != std::string::npos) msg.replace(at, 2, std::to_string(_videoRewardValue));
    SSTools::ShowLocalizeMessage(msg, SSTools::Position::bottom, SSTools::Time::twoSecond);
    // Needed because the save in Reset was made before these coins existed.
    G::SavingData();
}

void MenuWinLoseOffline::goHome(bool toBattlePage) {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    LoadingScene::ResetHome();
    // Written after ResetHome and before the scene load, so these values are the ones in place
    // when loading begins.
    LoadingScene::IS_HOME_FROM_WIN_OFFLINE = toBattlePage;
    LoadingScene::IS_COME_FROM_INGAME_TO_MENU = true;
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
}

void MenuWinLoseOffline::OnClickContinue() {
    engine::log::info("======== OnClickContinue");
    // Continue asks for the battle page only while IS_FTUE_ON_MENU is set, whereas Home always
    // asks for it.
    goHome(G::IS_FTUE_ON_MENU);
}

void MenuWinLoseOffline::OnClickHome() {
    engine::log::info("======== OnClickHome");
    goHome(true);
}

void MenuWinLoseOffline::OnClickReplay() {
    engine::log::info("======== OnClickReplay");
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Replay bypasses goHome, so the two flags that describe a return to the menu are not set
    // here.
    LoadingScene::ResetHome();
    MenuChallenges::OnClickReplayOffline();
}

void MenuWinLoseOffline::OnClickBack() {
    // An open popup takes the back press, and the result screen stays. Otherwise back does the
    // same as Continue.
    if (rateUsShown()) {
        if (auto* r = objMenuRateUs->getComponent<MenuRateUs>()) r->OnClickBack();
        return;
    }
    OnClickContinue();
}
