#include "battle/MenuWinLose.h"

#include <algorithm>

#include "battle/EnemySpwaner.h"
#include "battle/HudCrown.h"
#include "battle/OfflineLevels.h"
#include "battle/MenuChallenges.h"
#include "battle/Progressbar.h"
#include "combat/HeroMovement.h"
#include "core/ChestType.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/PlayerProfileManager.h"
#include "core/SOUND.h"
#include "core/SceneIndex.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "core/Util.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "net/UtilSingleton.h"
#include "services/AnalyticsData.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(MenuWinLose);

namespace {
void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* p = t.get()) p->text = s;
}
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
    f("chest", chest);
    f("objChestFull", objChestFull);
    f("pnlCoin", pnlCoin);
    f("pnlButtonOk", pnlButtonOk);
    f("btnHome", btnHome);
    f("btnNext", btnNext);
    f("txtVictory", txtVictory);
    f("txtEnemyVictory", txtEnemyVictory);
    f("txtChestName", txtChestName);
    f("txtRewards", txtRewards);
    f("txtRematch", txtRematch);
    f("chestImage", chestImage);
    f("rematchBtn", rematchBtn);
    f("healtBarHeroSelf", healtBarHeroSelf);
    f("healtBarHeroEnemy", healtBarHeroEnemy);
    f("pleaseWaitPanel", pleaseWaitPanel);
    f("heroMsgPanel", heroMsgPanel);
    f("enemyMsgPanel", enemyMsgPanel);
    f("txtHeroMsg", txtHeroMsg);
    f("txtEnemyMsg", txtEnemyMsg);
}

void MenuWinLose::awake() {
    expose("OnClickHome", &MenuWinLose::OnClickHome);
    expose("OnClickNext", &MenuWinLose::OnClickNext);
    expose("OnClickRematch", &MenuWinLose::OnClickRematch);
}

int MenuWinLose::litCount(int crowns, size_t icons) { return std::clamp(crowns, 0, static_cast<int>(icons)); }

std::string MenuWinLose::signedText(int n) {
    if (n == 0) return "0";
    return n > 0 ? "+" + std::to_string(n) : std::to_string(n);
}

void MenuWinLose::enableRematchButton() {
    CheckOnDisconnect = true;
    HeroDisconnected = false;
    CheckAtUpdate = true;
    disableRematch = false;
    if (auto* b = rematchBtn.get()) b->color = engine::Color::white();
}
void MenuWinLose::disableRematchButton() {
    disableRematch = true;
    if (auto* b = rematchBtn.get()) b->color = engine::Color{0.5f, 0.5f, 0.5f, 1};
}

void MenuWinLose::EnableDisableShildsForRateUs(bool isActive) {
    for (auto* list : {&imgHeroCrownForRateUs, &imgEnemyCrownForRateUs})
        for (auto& i : *list)
            if (auto* img = i.get()) img->setEnabled(isActive);
}

void MenuWinLose::Reset(bool isWon) {
    engine::log::info(std::string("MenuWinLose Reset isWon : ") + (isWon ? "True" : "False"));
    heroMsgShown = IsOpponentMsgShown = false;
    disablePleaseWaitPanel();
    if (UtilSingleton::refrence) UtilSingleton::refrence->ResetList();
    heroRematchPressed = opponentRematchPressed = false;
    show(heroMsgPanel, false);
    show(enemyMsgPanel, false);
    if (GloalConstants::isOpponentConnected && !GloalConstants::isOpponentBoatMode) enableRematchButton();
    else disableRematchButton();
    if (DisableReMatchForcefully) {
        disableRematchButton();
        DisableReMatchForcefully = false;
    }
    show(txtRewards ? engine::Ref<engine::GameObject>(txtRewards->gameObject()) : engine::Ref<engine::GameObject>(), true);
    setText(txtRewards, StringConstants::Rewards);
    setText(txtVictory, StringConstants::VICTORY);
    setText(txtEnemyVictory, StringConstants::VICTORY);
    setText(txtRematch, StringConstants::Rematch);
    // What a rejoining opponent reads; both clients write it and the later write stays.
    UtilSingleton::WriteResultForOpponent();

    const int hero = std::clamp(EnemyMovement::HERO_STAR_COUNT, 0, 3);
    const int enemy = std::clamp(EnemyMovement::ENEMY_STAR_COUNT, 0, 3);
    isDraw = hero == enemy;
    isWin = hero >= enemy;
    if (isDraw && HudCrown::instance) HudCrown::instance->UpdateCrownCount();
    isOnHeroHealthConsider = EnemySpwaner::isWinAfterSuddenDeath;

    // Settlement, all of it now: leaving the screen early must not lose any of it.
    const int myCups = PlayerProfileManager::myDisplayCups;
    countCoins = isWin ? OfflineLevels::GetWinCoins(MenuChallenges::levelCurrentSelected, GloalConstants::GetMyXpLevel()) : 0;
    GloalConstants::SetMY_TOTAL_GAMES(1);
    if (isDraw) {
        countCup = countCupEnemy = 0;
    } else if (isWin) {
        countCup = OfflineLevels::GetWinCups(myCups);
        countCupEnemy = OfflineLevels::GetLoseCups(GloalConstants::getEnemyCups());
        GloalConstants::SetMy_WINS(1);
        if (hero >= 3) GloalConstants::SetMY_THREE_SHILD_WIN(1);
    } else {
        countCup = OfflineLevels::GetLoseCups(myCups);
        countCupEnemy = OfflineLevels::GetWinCups(GloalConstants::getEnemyCups());
    }
    GloalConstants::SetMyCoins(countCoins);
    GloalConstants::SetMyLostCups(-OfflineLevels::GetLoseCups(myCups));
    if (countCup != 0) GloalConstants::SetMyCups(countCup);
    OfflineLevels::Set_IS_LAST_MATCH_WIN(isWin);
    GloalConstants::SetMY_WIN_STREAK(isWin);
    ++AnalyticsData::OnlineMatchCount;
    if (LoadingScene::IS_PLAY_WITH_FREIND) ++AnalyticsData::FriendMatchCount;
    chestWon = -1;
    chestLost = false;
    if (isWin && !isDraw) showChest();
    GloalConstants::SavingData();

    // What the player sees.
    show(objHeroVicory, isWin && !isDraw);
    show(objEnemyLoser, isWin && !isDraw);
    show(objHeroLoser, !isWin);
    show(objEnemyVicory, !isWin);
    SoundManager::Play(isWin ? SOUND::SOUND_WIN : SOUND::SOUND_LOSE);
    // Unearned crowns are drawn dark; each array is lit over its own length.
    auto light = [](std::vector<engine::Ref<engine::Image>>& icons, int crowns) {
        const int lit = litCount(crowns, icons.size());
        for (size_t i = 0; i < icons.size(); ++i)
            if (auto* img = icons[i].get())
                img->color = static_cast<int>(i) < lit ? engine::Color::white() : engine::Color{0.25f, 0.25f, 0.3f, 0.8f};
    };
    light(imgHeroCrown, hero);
    light(imgEnemyCrown, enemy);
    setText(txtCountCoin, "+" + std::to_string(countCoins));
    setText(txtCountCup, signedText(countCup));
    setText(txtCountCupEnemy, signedText(countCupEnemy));
    setText(txtHeroName, GloalConstants::getMyName());
    setText(txtEnemyName, PlayerProfileManager::opponentName.empty() ? StringConstants::Enemy : PlayerProfileManager::opponentName);
    if (auto* b = healtBarHeroSelf.get())
        b->SetWinScreenValues(true, HeroMovement::MAX_SELF_HERO_HEALTH, HeroMovement::SELF_HERO_HEALTH,
                              HeroMovement::MAX_ENEMY_HERO_HEALTH, HeroMovement::ENEMY_HERO_HEALTH);
    if (auto* b = healtBarHeroEnemy.get())
        b->SetWinScreenValues(false, HeroMovement::MAX_ENEMY_HERO_HEALTH, HeroMovement::ENEMY_HERO_HEALTH,
                              HeroMovement::MAX_SELF_HERO_HEALTH, HeroMovement::SELF_HERO_HEALTH);
    show(pnlCoin, true);
    show(pnlButtonOk, true);
    show(btnHome, true);
    show(btnNext, true);
}

void MenuWinLose::showChest() {
    IS_COLLECT_COINS_FROM_WIN = true;
    // The cycle moves on even when the list is full; that chest is then lost.
    int next = Util::getNextChest();
    bool stored = GloalConstants::addChest(next);
    chestWon = stored ? next : -1;
    chestLost = !stored;
    show(chest, true);
    if (stored) {
        show(objChestFull, false);
        static const char* names[CHEST_TYPE_COUNT] = {"Wood", "SapphireCrown", "Silver", "Gold", "Magical", "SkullGiant",
                                                      "DimondMegaLightning", "Legendary", "Epic", "Lightning", "RubyFortune"};
        const std::string name = next >= 0 && next < CHEST_TYPE_COUNT ? names[next] : "Wood";
        if (auto* img = chestImage.get()) img->sprite = "chest_" + name;
        setText(txtChestName, name + " " + StringConstants::Chest);
    } else {
        show(objChestFull, true);
        setText(txtChestName, StringConstants::Chest_Slots_Full);
    }
}

void MenuWinLose::leave(bool toBattlePage) {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    LoadingScene::ResetHome();
    LoadingScene::IS_HOME_FROM_WIN_ONLINE = toBattlePage;
    LoadingScene::IS_COME_FROM_INGAME_TO_MENU = true;
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
}

void MenuWinLose::OnClickHome() { leave(true); }
void MenuWinLose::OnClickNext() { leave(false); }

void MenuWinLose::disablePleaseWaitPanel() {
    show(pleaseWaitPanel, false);
    GloalConstants::DestroyAllGameObjects = true;
}

void MenuWinLose::OnClickRematch() {
    if (disableRematch) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    LoadingScene::ResetHome();
    heroRematchPressed = true;
    if (UtilSingleton::refrence) UtilSingleton::refrence->Rematch();
    else disableRematchButton();
}

void MenuWinLose::OpenHeroMsg(const std::string& msg) {
    disableRematchButton();
    setText(txtHeroMsg, msg);
    show(heroMsgPanel, true);
}

void MenuWinLose::OpenEnemyMsg(const std::string& msg, bool rematch, bool disablerematchButton) {
    IsOpponentMsgShown = true;
    setText(txtEnemyMsg, msg);
    show(enemyMsgPanel, true);
    if (rematch) opponentRematchPressed = true;
    if (disablerematchButton) disableRematchButton();
}

void MenuWinLose::OnDissConnectionAtResult() {
    if (CheckOnDisconnect && heroRematchPressed) {
        CheckOnDisconnect = false;
        OpenEnemyMsg(StringConstants::Sorry_cant_play, false, true);
    }
    HeroDisconnected = true;
}

void MenuWinLose::update() {
    if (!CheckAtUpdate) return;
    const bool connected = GloalConstants::isOpponentConnected;
    if ((connected && heroRematchPressed && HeroDisconnected) ||
        (!connected && (heroRematchPressed || opponentRematchPressed))) {
        CheckAtUpdate = false;
        OpenEnemyMsg(StringConstants::Sorry_cant_play, false, true);
    }
}
