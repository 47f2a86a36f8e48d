#include "battle/EnemySpwaner.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "battle/GameStarter.h"
#include "battle/HudCrown.h"
#include "battle/HudCrwonOffline.h"
#include "battle/MenuWinLose.h"
#include "battle/OfflineLevels.h"
#include "battle/MenuChallenges.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "combat/RangeWeaponMovement.h"
#include "core/GloalConstants.h"
#include "core/PlayerProfileManager.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "net/NetworkObjects.h"
#include "net/PhotonLauncher.h"
#include "net/UtilSingleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "units/EnemyMovement.h"
#include "units/UnitSpawnData.h"

KR_COMPONENT(EnemySpwaner);

namespace {
bool hindi() { return GloalConstants::LANGUAGE_TYPE == 2; }
// Pictures of cards that cannot be paid yet are drawn grey.
constexpr engine::Color GreyTint{0.55f, 0.55f, 0.55f, 1};
constexpr engine::Color AffordableTint{1, 1, 225.0f / 255.0f, 1};

engine::RectTransform* rectOf(engine::GameObject* g) { return g ? g->getComponent<engine::RectTransform>() : nullptr; }

// The anchored position and size delta that lay `g` exactly over `target` on the screen.
struct Placement {
    engine::Vec2 anchored, sizeDelta;
};
std::optional<Placement> placementOver(engine::GameObject* g, engine::GameObject* target) {
    auto* rt = rectOf(g);
    if (!rt || !target || !g->parent()) return std::nullopt;
    const engine::Rect want = engine::RectTransform::frameOf(target).screenRect();
    const engine::Rect now = engine::RectTransform::frameOf(g).screenRect();
    const auto parent = engine::RectTransform::frameOf(g->parent());
    const engine::Vec3 own = g->transform().localScale();
    if (parent.sx == 0 || parent.sy == 0 || own.x == 0 || own.y == 0) return std::nullopt;
    Placement p;
    // The pivot moves with the centre; the size is what the new rect needs at the current scale.
    p.anchored = {rt->anchoredPosition.x + (want.x + want.w / 2 - (now.x + now.w / 2)) / parent.sx,
                  rt->anchoredPosition.y + (want.y + want.h / 2 - (now.y + now.h / 2)) / parent.sy};
    const engine::Vec2 size{want.w / std::fabs(parent.sx * own.x), want.h / std::fabs(parent.sy * own.y)};
    p.sizeDelta = {size.x - (rt->anchorMax.x - rt->anchorMin.x) * parent.size.x,
                   size.y - (rt->anchorMax.y - rt->anchorMin.y) * parent.size.y};
    return p;
}

void setAlpha(engine::Graphic* g, float a) {
    if (g) g->color.a = a;
}
}  // namespace

// ---- records ------------------------------------------------------------------------------------

void EnemySpwaner::SpwanButton::fields(engine::Fields& f) {
    f("enabledImage", enabledImage);
    f("disabledImage", disabledImage);
    f("enemytype", enemytype);
    f("spwanDistance", spwanDistance);
    f("prefeb", prefeb);
}

void EnemySpwaner::SpwanButtonInfo::fields(engine::Fields& f) {
    f("buttonObject", buttonObject);
    f("image", image);
    f("imgClip", imgClip);
    f("text", text);
    f("buttonIndex", buttonIndex);
    f("info", info);
}

void EnemySpwaner::SpwanButtonInfo::setEnabled(bool avail) {
    // A card that has just become affordable pops out and back, with the elixir chime.
    if (avail && !info.isEnabled) {
        if (auto* img = image.get()) {
            img->transform().setLocalScale({1.1f, 1.1f, 1.1f});
            engine::Tweens::scale(img->gameObject(), 1.0f, 1);
        }
        SoundManager::Play(SOUND::ELIXER_COLLECTION);
    }
    info.isEnabled = avail;
    if (auto* img = image.get()) {
        img->sprite = avail ? info.enabledImage : info.disabledImage;
        // Grey for a card that cannot be paid yet.
        img->color = avail ? AffordableTint : GreyTint;
    }
    if (avail) SetImageClip(100);
}

void EnemySpwaner::SpwanButtonInfo::DoShakeImage(float time) {
    if (auto* img = image.get()) engine::Tweens::shakeRotation(img->gameObject(), time, 12.0f, 8, 4);
}

void EnemySpwaner::SpwanButtonInfo::setInfo(const SpwanButton& b) {
    info = b;
    if (auto* t = text.get()) {
        StringConstants::SetFont(t);
        t->text = std::to_string(b.prize);
    }
}

void EnemySpwaner::SpwanButtonInfo::SetImageClip(float percentage) {
    if (auto* c = imgClip.get()) c->fillAmount = std::clamp(1 - percentage / 100, 0.0f, 1.0f);
}

// ---- statics -------------------------------------------------------------------------------------

void EnemySpwaner::Reset() {
    double now = GetCurrentTime();
    if (now > 0) initialTimeCaptured = now;
    timeGameStarted = 0;
    isFirstWaitTime = true;
    isWarm60Play = false;
    engine::log::info("initialTimeCaptured Reset-------- " + std::to_string(initialTimeCaptured));
}

void EnemySpwaner::ResetStatics() {
    initialTimeCaptured = timeGameStarted = 0;
    isFirstWaitTime = true;
    isSuddenDeathActive = isWinAfterSuddenDeath = isWarm60Play = false;
    IS_ONLINE_CONNECTION = true;
    IS_ONLINE_BOTH_PLAYER_CONNECTED = false;
    ResetBgImage = true;
    isElixerBarFullTextVisible = false;
    leftExteremeX = -12;
    rightExteremeX = 12;
}

// ---- lifecycle -------------------------------------------------------------------------------------

void EnemySpwaner::fields(engine::Fields& f) {
    f("list", list);
    f("buttonList", buttonList);
    f("leftExtereme", leftExtereme);
    f("rightExtereme", rightExtereme);
    f("leftExteremeForHut", leftExteremeForHut);
    f("rightExteremeForHut", rightExteremeForHut);
    f("objTowerNotPlaceInfo", objTowerNotPlaceInfo);
    f("txtYoucantplacebuildings", txtYoucantplacebuildings);
    f("leftAllieSpwaner", leftAllieSpwaner);
    f("rightAllieSpwaner", rightAllieSpwaner);
    f("scrollbar", scrollbar);
    f("scrollbarInner", scrollbarInner);
    f("barObjectOuter", barObjectOuter);
    f("imgBarShine", imgBarShine);
    f("txtElixer", txtElixer);
    f("txtElixerBarFull", txtElixerBarFull);
    f("txtNext", txtNext);
    f("txtMax10", txtMax10);
    f("txtTimeLeft", txtTimeLeft);
    f("nextAllieToSpwan", nextAllieToSpwan);
    f("imgMoveToButton", imgMoveToButton);
    f("imgBlankBGCard", imgBlankBGCard);
    f("remainingTimeText", remainingTimeText);
    f("txtCoundDownTime", txtCoundDownTime);
    f("txtSuddenDeath", txtSuddenDeath);
    f("imgElixir", imgElixir);
    f("objLoadingGame", objLoadingGame);
    f("objBtnPause", objBtnPause);
    f("hudIngameButtom", hudIngameButtom);
    f("OnlineBgGameObjects", OnlineBgGameObjects);
    f("OfflineBgGameObjects", OfflineBgGameObjects);
    f("gameStarter", gameStarter);
}

std::vector<std::string> EnemySpwaner::missingSceneItems() const {
    std::vector<std::string> m;
    auto need = [&](bool ok, const char* name) {
        if (!ok) m.emplace_back(name);
    };
    need(!list.empty(), "list");
    need(buttonList.size() == 4, "buttonList (four slots)");
    std::set<int> idx;
    for (auto& s : buttonList) {
        need(s.buttonObject && s.image && s.imgClip && s.text, "buttonList slot parts");
        idx.insert(s.buttonIndex);
    }
    need(idx == std::set<int>{0, 1, 2, 3}, "buttonList indexes 0..3");
    for (auto& c : list) {
        need(!c.prefeb.name.empty(), "list prefeb");
        need(GloalConstants::GetElixerEnemyType(c.enemytype) >= 0, "list entry with a cost of 0 or more");
    }
    need(leftExtereme && rightExtereme && leftExteremeForHut && rightExteremeForHut, "lane limits");
    need(objTowerNotPlaceInfo && txtYoucantplacebuildings, "objTowerNotPlaceInfo");
    need(leftAllieSpwaner && rightAllieSpwaner, "test spawn points");
    need(scrollbar && scrollbarInner && barObjectOuter && imgBarShine, "elixir bars");
    need(txtElixer && txtElixerBarFull && txtNext && txtMax10 && txtTimeLeft, "elixir texts");
    need(nextAllieToSpwan && imgMoveToButton && imgBlankBGCard, "preview pictures");
    need(remainingTimeText && txtCoundDownTime && txtSuddenDeath && imgElixir, "timer texts");
    need(objLoadingGame && objBtnPause && hudIngameButtom, "loading, pause and bottom HUD");
    need(OnlineBgGameObjects.size() >= 2 && OfflineBgGameObjects, "backgrounds");
    need(static_cast<bool>(gameStarter), "gameStarter");
    return m;
}

void EnemySpwaner::awake() {
    PhotonSuperclass::awake();
    enemySpwaner = this;
    expose("ShowTowerNotPlaceInfoOff", &EnemySpwaner::ShowTowerNotPlaceInfoOff);
    expose("StartProcess", &EnemySpwaner::StartProcess);
    expose("SetDefoultPosButtomHud", &EnemySpwaner::SetDefoultPosButtomHud);
    expose("PingServer", &EnemySpwaner::PingServer);
    expose("ShowResult", &EnemySpwaner::ShowResult);
    // Each slot's button calls buttonClickedN with N its buttonIndex.
    expose("buttonClicked0", &EnemySpwaner::buttonClicked0);
    expose("buttonClicked1", &EnemySpwaner::buttonClicked1);
    expose("buttonClicked2", &EnemySpwaner::buttonClicked2);
    expose("buttonClicked3", &EnemySpwaner::buttonClicked3);
    // A catalogue entry with no cost would pay elixir instead of spending it: refused at load.
    std::erase_if(list, [](const SpwanButton& b) {
        int cost = GloalConstants::GetElixerEnemyType(b.enemytype);
        if (cost >= 0) return false;
        engine::log::error("battle catalogue: kind " + std::to_string(static_cast<int>(b.enemytype)) +
                           " has no elixir cost; entry dropped");
        return true;
    });
    for (const auto& item : missingSceneItems()) engine::log::error("battle scene: missing " + item);
    // Units and towers below this folder read the lane ends as numbers.
    if (leftExtereme) leftExteremeX = leftExtereme->transform().position().x;
    if (rightExtereme) rightExteremeX = rightExtereme->transform().position().x;
    show(objLoadingGame, true);
    PhotonSuperclass::battleConnectionFlags = [] {
        return IS_ONLINE_CONNECTION && !LoadingScene::IS_OFFLINE_MODE ? true : IS_ONLINE_BOTH_PLAYER_CONNECTED;
    };
}

void EnemySpwaner::onDestroy() {
    if (enemySpwaner == this) enemySpwaner = nullptr;
}

void EnemySpwaner::start() {
    IS_ONLINE_BOTH_PLAYER_CONNECTED = false;
    IS_ONLINE_CONNECTION = true;
    // The online result screen waits hidden until the end; its parts are checked now.
    if (auto* hub = UtilSingleton::refrence)
        if (auto* screen = hub->menuWinLose.get())
            for (const auto& item : screen->missingSceneItems()) engine::log::error("battle scene: MenuWinLose misses " + item);
    show(objLoadingGame, true);
    for (size_t i = 0; i < list.size(); ++i) {
        auto& c = list[i];
        engine::log::info("Index : " + std::to_string(i) + " Prefab Name : " + c.prefeb.name);
        c.prize = GloalConstants::GetElixerEnemyType(c.enemytype);
        c.name = c.prefeb.name;
    }
    // Timer settings, and the trophy loss taken in advance in online and bot matches.
    timeWait3Sec = 180;
    const bool campaign = OfflineLevels::campaign();
    if (!campaign) {
        PlayerProfileManager::myDisplayCups = GloalConstants::getMyCups();
        GloalConstants::SetMyLostCups(OfflineLevels::GetLoseCups(GloalConstants::getMyCups()));
        if (HudCrown::instance) HudCrown::instance->SetCupText();
    } else {
        timeWait3Sec = 60 * OfflineLevels::LevelMinutes(MenuChallenges::levelCurrentSelected);
        if (auto* t = remainingTimeText.get(); t && t->gameObject()->parent()) t->gameObject()->parent()->setActive(false);
        show(objBtnPause, !OfflineLevels::tutorialBattle());
    }
    if (!campaign) show(objBtnPause, false);
    if (auto* p = nextAllieToSpwan.get(); p && imgBlankBGCard) p->sprite = imgBlankBGCard->sprite;
    // The bottom HUD waits four of its heights below its place and slides in when the battle begins.
    if (auto* hud = hudIngameButtom.get()) {
        if (auto* rt = rectOf(hud)) {
            yPosButtomHud = rt->anchoredPosition.y;
            rt->anchoredPosition.y = yPosButtomHud - 4 * rt->size().y;
        } else {
            yPosButtomHud = hud->transform().localPosition().y;
        }
        hud->setActive(false);
    }
    isWinAfterSuddenDeath = isSuddenDeathActive = false;
    if (!OfflineLevels::tutorialBattle()) startCoroutine(BattleStart());
    show(objTowerNotPlaceInfo, false);
    show(txtSuddenDeath, false);
    show(txtCoundDownTime, false);
    show(imgElixir, false);
    SetTxtLAll();
    setBg();
    if (LoadingScene::IS_OFFLINE_MODE || OfflineLevels::tutorialBattle()) show(objLoadingGame, false);
}

engine::Coroutine EnemySpwaner::BattleStart() {
    co_await engine::WaitForSeconds(1.5f);
    showCenter(StringConstants::Battle + "!");
    SoundManager::Play(SOUND::HERO_BATTLE_START);
    SoundManager::Play(SOUND::HERO_BATTLE_BEGIN_EFFECT);
    if (auto* t = txtCoundDownTime.get()) engine::Tweens::punchScale(t->gameObject(), {0.25f, 0.2f, 0}, 0.6f, 5, 5);
    co_await engine::WaitForSeconds(1);
    if (auto* t = txtCoundDownTime.get()) t->transform().setLocalScale({1, 1, 1});
    show(txtCoundDownTime, false);
    show(imgElixir, false);
}

void EnemySpwaner::showCenter(const std::string& text) {
    if (auto* t = txtCoundDownTime.get()) {
        // The centre text is shared: a growth or punch of the last notice stops here.
        engine::Tweens::kill(t->gameObject());
        t->text = text;
        t->gameObject()->setActive(true);
        t->transform().setLocalScale({1, 1, 1});
        t->transform().setLocalEulerAngles({0, 0, 0});
        setAlpha(t, 1);
    }
}

void EnemySpwaner::SetTxtLAll() {
    for (auto* t : {txtElixer.get(), txtSuddenDeath.get(), txtNext.get(), txtMax10.get(), txtTimeLeft.get(),
                    txtYoucantplacebuildings.get(), remainingTimeText.get(), txtCoundDownTime.get(),
                    txtElixerBarFull.get()})
        if (t) StringConstants::SetFont(t);
    if (auto* t = txtNext.get()) t->text = StringConstants::Next + (hindi() ? "%" : ":");
    if (auto* t = txtMax10.get()) t->text = StringConstants::Max + " 10";
    if (auto* t = txtTimeLeft.get()) t->text = StringConstants::Time_Left;
    // The notice takes the table's words: the scene's English would be unreadable in the Hindi font.
    if (auto* t = txtElixerBarFull.get()) t->text = StringConstants::Elixer_Bar_is_Full;
    if (auto* t = txtYoucantplacebuildings.get()) t->text = StringConstants::You_cannot_place_buildings_on_opponent;
}

void EnemySpwaner::setBg() {
    for (auto& b : OnlineBgGameObjects) show(b.get(), false);
    show(OfflineBgGameObjects.get(), false);
    if (OfflineLevels::campaign()) {
        show(OfflineBgGameObjects.get(), true);
    } else {
        int n = static_cast<int>(OnlineBgGameObjects.size());
        bool useOwn = LoadingScene::IS_OFFLINE_MODE || IsMasterClientUpdated();
        int i = useOwn ? GloalConstants::PlayerBgIndex : GloalConstants::OpponentBgIndex;
        // A background number from a peer's profile is only a suggestion.
        if (i < 0 || i >= n) {
            engine::log::warning("background number " + std::to_string(i) + " out of range; using 0");
            i = 0;
        }
        engine::log::info(std::string(useOwn ? "Bg ImageSet Player Id = " : "Bg ImageSet Opponent Id = ") +
                          std::to_string(i));
        if (n > 0) show(OnlineBgGameObjects[static_cast<size_t>(i)].get(), true);
    }
    ResetBgImage = false;
}

void EnemySpwaner::StartElixirProcess() { invoke("StartProcess", OfflineLevels::tutorialBattle() ? 0.0f : 1.5f); }

void EnemySpwaner::StartProcess() {
    if (startProcessRan) return;
    startProcessRan = true;
    setBg();
    if (!LoadingScene::IS_OFFLINE_MODE) Reset();
    show(objLoadingGame, false);
    if (auto* hub = UtilSingleton::refrence) hub->TopHudActive();
    HudImageButtomActive();
    invoke("SetDefoultPosButtomHud", 0.6f);
    invokeRepeating("PingServer", 2, 2);
    startCoroutine(StartElaxirCollection());
    if (!LoadingScene::IS_OFFLINE_MODE) {
        if (GloalConstants::isOpponentConnected || GameStarter::isOpponentHeroSpwan) {
            IS_ONLINE_BOTH_PLAYER_CONNECTED = true;
            // Both are here: a silent peer is given up quickly now, not after the matchmaking's wait.
            PhotonLauncher::Client().setDisconnectTimeoutMs(BothPlayersDisconnectTimeoutMs);
        } else {
            engine::log::info("2 ======================================= StartProcess");
            ResetPhotonNetwork();
            IS_ONLINE_BOTH_PLAYER_CONNECTED = false;
            IS_ONLINE_CONNECTION = false;
            if (auto* g = gameStarter.get()) g->FourseSpwanOpponetHeroAndTowerAfterDesconnected();
        }
    }
}

void EnemySpwaner::HudImageButtomActive() {
    auto* hud = hudIngameButtom.get();
    if (!hud) return;
    hud->setActive(true);
    if (auto* rt = rectOf(hud))
        engine::Tweens::to(rt, std::function<float()>([rt] { return rt->anchoredPosition.y; }),
                           std::function<void(float)>([rt](float y) { rt->anchoredPosition.y = y; }), yPosButtomHud, 0.4f);
}

void EnemySpwaner::SetDefoultPosButtomHud() {
    if (auto* rt = rectOf(hudIngameButtom.get())) {
        engine::Tweens::kill(rt);
        rt->anchoredPosition.y = yPosButtomHud;
    } else if (auto* hud = hudIngameButtom.get()) {
        auto p = hud->transform().localPosition();
        hud->transform().setLocalPosition({p.x, yPosButtomHud, p.z});
    }
}

void EnemySpwaner::ResetPhotonNetwork() {
    // The opponent never came: nobody else may join this room now.
    auto& client = PhotonLauncher::Client();
    if (!client.inRoom()) return;
    client.setRoomOpen(false);
    client.setRoomVisible(false);
}

void EnemySpwaner::PingServer() {
    const bool online = !LoadingScene::IS_OFFLINE_MODE && !GloalConstants::isOpponentBoatMode;
    const bool slow = online && PhotonLauncher::Client().roundTripTimeMs() > SlowRoundTripMs;
    if (auto* hub = UtilSingleton::refrence) hub->enableNetIcon(slow);
}

// ---- timer ---------------------------------------------------------------------------------------

void EnemySpwaner::fixedUpdate() {
    if (GloalConstants::isWinLoseOccured) {
        // The end sequence: the result screen opens 1 s after the match is decided.
        if (!resultShown_) {
            resultShown_ = true;
            closeGame();
            invoke("ShowResult", 1);
        }
        return;
    }
    if (GloalConstants::IS_PAUSE) return;
    if (ResetBgImage) setBg();
    setButtonsAvailability();
    const double now = GetCurrentTime();
    const double elapsed = now - initialTimeCaptured;
    const bool onlineOrBot = !OfflineLevels::campaign();
    double v;
    if (isFirstWaitTime) {
        v = timeWait3Sec - elapsed;
        regularTime(v);
    } else if (isSuddenDeathActive) {
        v = timeWait2Sec - elapsed;
        suddenDeath(v);
    } else {
        v = timeWaitForSuddenDeathAnim - elapsed;
        if (v <= 0) CheckWinLooseCondition();
        if (onlineOrBot) showTime(-1);
    }
    if (!LoadingScene::IS_OFFLINE_MODE && (v < -300 || v > 600))
        if (auto* t = remainingTimeText.get()) t->text = StringConstants::Fetching;
    refreshBars();
}

void EnemySpwaner::regularTime(double v) {
    const bool onlineOrBot = !OfflineLevels::campaign();
    if (onlineOrBot)
        if (auto* t = remainingTimeText.get()) t->text = timeText(v, false);
    HudCrwonOffline::SetTimer(v);
    if (onlineOrBot && isFirstWaitTime && v > -10 && v <= 0) {
        engine::log::info("================= timeleft : " + std::to_string(v));
        isFirstWaitTime = false;
        isSuddenDeathActive = false;
        if (EnemyMovement::HERO_STAR_COUNT == EnemyMovement::ENEMY_STAR_COUNT) {
            initialTimeCaptured = GetCurrentTime();
            isSuddenDeathActive = true;
        }
        if (auto* t = txtSuddenDeath.get()) {
            t->text = StringConstants::Sudden_Death;
            t->gameObject()->setActive(true);
            setAlpha(t, 1);
            engine::Tweens::fade(t, 0.0f, 3);
        }
        SoundManager::Play(SOUND::HIDDEN_TOWER_LIGHTING);
        startCoroutine(ShowTextSuddenDeath(!isSuddenDeathActive));
    }
    if (v > -1 && v < 11 && !isCoundDownTimeHold) startCoroutine(CoundDownWaitTime(static_cast<int>(v)));
    if (isSuddenDeathActive) isCoundDownTimeHold = false;
    if (v < 61 && !isWarm60Play) {
        startCoroutine(WaitTimeLeft(static_cast<int>(v)));
        startCoroutine(X2Alixer());
        // The last minute: the battle music starts again, faster.
        SoundManager::SoundIngamePitchChange(1.25f);
        SoundManager::Play(SOUND::WARM_60_SEC);
        isWarm60Play = true;
    } else if (v > 29 && v < 31 && !isTimeLeft) {
        isTimeLeft = true;
        startCoroutine(WaitTimeLeft(static_cast<int>(v)));
    }
}

void EnemySpwaner::suddenDeath(double v) {
    CheckWinLooseCondition();
    if (GloalConstants::isWinLoseOccured) return;
    if (v <= 0) {
        int& hero = EnemyMovement::HERO_STAR_COUNT;
        int& enemy = EnemyMovement::ENEMY_STAR_COUNT;
        if (isWinAfterSuddenDeath) {
            if (!LoadingScene::IS_OFFLINE_MODE && hero == enemy && UtilSingleton::refrence)
                UtilSingleton::refrence->WonLoseOccured(true);
        } else {
            if (HeroMovement::ENEMY_HERO_HEALTH < HeroMovement::SELF_HERO_HEALTH) {
                EnemyMovement::Set_HERO_STAR_COLLECTED(std::min(hero + 1, 3));
                engine::log::info("^^^^^^^^^^^^^^^^^^^^^^^^^hero health STAR_COLLECTED : " + std::to_string(hero));
            } else if (HeroMovement::ENEMY_HERO_HEALTH > HeroMovement::SELF_HERO_HEALTH) {
                EnemyMovement::Set_ENEMY_STAR_COLLECTED(std::min(enemy + 1, 3));
                engine::log::info("^^^^^^^^^^^^^^^^^^^^^^^^^hero health starLose : " + std::to_string(enemy));
            }
            isWinAfterSuddenDeath = true;
        }
    }
    showTime(v);
    HudCrwonOffline::SetTimer(v);
    if (v > -1 && v < 11 && !isCoundDownTimeHold) startCoroutine(CoundDownWaitTime(static_cast<int>(v)));
}

void EnemySpwaner::CheckWinLooseCondition() {
    const int hero = EnemyMovement::HERO_STAR_COUNT, enemy = EnemyMovement::ENEMY_STAR_COUNT;
    if (hero == enemy) return;
    auto* hub = UtilSingleton::refrence;
    if (LoadingScene::IS_OFFLINE_MODE) {
        if (hub) hub->WonLoseOccured(enemy > hero);
        else GloalConstants::isWinLoseOccured = true;
        return;
    }
    if (hero > enemy && hub) hub->callRPC("WonLoseOccured", engine::room::RpcTarget::All, {engine::Value(!IsMasterClientUpdated())});
}

std::string EnemySpwaner::timeText(double v, bool clampNegative) {
    int m = static_cast<int>(v / 60);
    int s = static_cast<int>(std::fmod(v, 60.0));
    if (clampNegative && v < 0) m = s = 0;
    const bool pad = s >= -9 && s <= 9;
    if (v < 0) m = s = 0;
    std::string sep = hindi() ? (pad ? " % 0" : " % ") : (pad ? " : 0" : " : ");
    return std::to_string(m) + sep + std::to_string(s);
}

void EnemySpwaner::showTime(double timeLeft) {
    if (OfflineLevels::campaign()) return;
    if (auto* t = remainingTimeText.get()) t->text = timeText(timeLeft, true);
}

engine::Coroutine EnemySpwaner::CoundDownWaitTime(int n) {
    showCenter(std::to_string(n));
    isCoundDownTimeHold = true;
    if (auto* t = txtCoundDownTime.get()) engine::Tweens::scaleBy(t->gameObject(), {1, 1, 1}, 0.9f);
    if (n >= 1 && n <= 10) SoundManager::Play(static_cast<SOUND>(static_cast<int>(SOUND::CALL_1) + n - 1));
    co_await engine::WaitForSeconds(1);
    show(txtCoundDownTime, false);
    if (n != 0) isCoundDownTimeHold = false;
}

engine::Coroutine EnemySpwaner::WaitTimeLeft(int n) {
    showCenter(std::to_string(n) + " " + StringConstants::Second_Left);
    if (auto* t = txtCoundDownTime.get()) engine::Tweens::scaleBy(t->gameObject(), {1, 1, 1}, 1);
    co_await engine::WaitForSeconds(1);
    if (auto* t = txtCoundDownTime.get()) t->transform().setLocalScale({1, 1, 1});
    show(txtCoundDownTime, false);
}

engine::Coroutine EnemySpwaner::X2Alixer() {
    co_await engine::WaitForSeconds(1.5f);
    show(imgElixir, true);
    showCenter(hindi() ? "2 " + StringConstants::Times + " " + StringConstants::Elixir : "2X " + StringConstants::Elixir);
    if (auto* t = txtCoundDownTime.get()) {
        engine::Tweens::punchRotation(t->gameObject(), {5, 5, 2}, 0.6f, 10, 1);
        engine::Tweens::punchScale(t->gameObject(), {0.25f, 0.2f, 0}, 0.6f, 5, 5);
    }
    co_await engine::WaitForSeconds(1);
    if (auto* t = txtCoundDownTime.get()) t->transform().setLocalScale({1, 1, 1});
    show(txtCoundDownTime, false);
    show(imgElixir, false);
}

engine::Coroutine EnemySpwaner::ShowTextSuddenDeath(bool checkcondition) {
    co_await engine::WaitForSeconds(3);
    show(txtSuddenDeath, false);
    if (!checkcondition) co_return;
    if (!LoadingScene::IS_OFFLINE_MODE && isMineUpdated() && GloalConstants::isOpponentConnected) co_return;
    if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
    if (auto* hub = UtilSingleton::refrence) {
        bool flag = !IsMasterClientUpdated();
        hub->WonLoseOccured(flag);
        if (!LoadingScene::IS_OFFLINE_MODE) hub->callRPC("WonLoseOccured", engine::room::RpcTarget::All, {engine::Value(flag)});
    }
}

// ---- elixir --------------------------------------------------------------------------------------

double EnemySpwaner::chargeFraction() const {
    if (timeBarUpdate <= 0) return 0;
    double f = (GetCurrentTime() - initialTimeBar) / timeBarUpdate;
    return std::isfinite(f) ? f : 0;
}

float EnemySpwaner::elixirInterval(double elapsed) const {
    if (isFirstWaitTime && elapsed <= timeWait2Sec + engine::Time::HalfStep) return 2.8f;
    if (elapsed <= timeWait3Sec + engine::Time::HalfStep || !isFirstWaitTime) return 1.4f;
    return 0.7f;
}

void EnemySpwaner::setDefaultElixer() {
    elixir = OfflineLevels::tutorialBattle() ? 8 : 6;
    SetElixer();
    setBars();
}

void EnemySpwaner::SetElixer() {
    if (auto* t = txtElixer.get()) t->text = std::to_string(elixir);
}

void EnemySpwaner::setBars() {
    const float share = elixir / static_cast<float>(MAX_ELIXIR);
    if (auto* b = scrollbar.get()) b->setSize(share);
    if (auto* b = scrollbarInner.get()) b->setSize(share);
}

void EnemySpwaner::refreshBars() {
    const double f = chargeFraction();
    if (auto* b = scrollbarInner.get())
        b->setSize(static_cast<float>(std::clamp(elixir / static_cast<double>(MAX_ELIXIR) + f / 10, 0.0, 1.0)));
    setButtonsClip(static_cast<float>(elixir + f));
}

engine::Coroutine EnemySpwaner::StartElaxirCollection() {
    setDefaultElixer();
    fillAllButtons();
    while (isGameRunning) {
        if (LoadingScene::IS_OFFLINE_MODE && GloalConstants::IS_PAUSE) {
            co_await engine::WaitForSeconds(0.5f);
            continue;
        }
        timeGameStarted = GetCurrentTime() - initialTimeCaptured;
        timeBarUpdate = elixirInterval(timeGameStarted);
        initialTimeBar = GetCurrentTime();
        co_await engine::WaitForSeconds(timeBarUpdate);
        if (!isGameRunning) break;
        if (elixir < MAX_ELIXIR) addElixirPoint();
        if (elixir >= MAX_ELIXIR) elixirBarFullEffects();
    }
}

void EnemySpwaner::addElixirPoint() {
    isElixerBarFullTextVisible = false;
    SoundManager::Play(SOUND::ELIXER_COLLECTION);
    ++elixir;
    if (auto* t = txtElixer.get()) engine::Tweens::shakeScale(t->gameObject(), 0.5f, 0.15f, 7, 0);
    SetElixer();
    setBars();
    startCoroutine(barEffect(false));
}

void EnemySpwaner::elixirBarFullEffects() {
    if (auto* t = txtElixer.get()) engine::Tweens::shakeScale(t->gameObject(), 0.5f, 0.15f, 7, 0);
    startCoroutine(barEffect(true));
    startCoroutine(BarShineEffect());
    // The notice once per filling; the rest repeats at every interval while full.
    if (!isElixerBarFullTextVisible) {
        isElixerBarFullTextVisible = true;
        startCoroutine(ElixerBarFull());
    }
    setDoShake(timeBarUpdate);
}

engine::Coroutine EnemySpwaner::barEffect(bool isOuterObj) {
    if (isOuterObj) {
        engine::Ref<engine::GameObject> frame = barObjectOuter;
        if (!frame) co_return;
        engine::Tweens::scale(frame.get(), engine::Vec3{1.01f, 1.1f, 1}, 0.1f);
        co_await engine::WaitForSeconds(0.1f);
        if (frame) engine::Tweens::scale(frame.get(), engine::Vec3{1, 1, 1}, 0.1f);
        co_return;
    }
    auto* bar = scrollbar.get();
    if (!bar || elixir <= 0) co_return;
    // A little past the point, then back: the bar jumps to its new length.
    bar->setSize(elixir / 10.0f + 0.025f + 0.025f / static_cast<float>(elixir));
    engine::Tweens::punchScale(bar->gameObject(), {0.015f, 0.015f, 0.015f}, 0.105f, 10, 1);
    co_await engine::WaitForSeconds(0.05f);
    if (auto* b = scrollbar.get()) b->setSize(elixir / 10.0f);
}

engine::Coroutine EnemySpwaner::BarShineEffect() {
    engine::Ref<engine::GameObject> shine = imgBarShine;
    auto* rt = rectOf(shine.get());
    if (!rt || !shine->parent()) co_return;
    shine->setActive(true);
    if (!defaltXTaken) {
        defaltX = rt->anchoredPosition.x;
        defaltXTaken = true;
    }
    rt->anchoredPosition.x = defaltX;
    // From its start to two of its own widths past the bar's right end, in the bar's units.
    const float barWidth = engine::RectTransform::frameOf(shine->parent()).size.x;
    const float ownWidth = rt->size().x;
    const float barLeft = -rt->anchorMin.x * barWidth;
    engine::Tweens::to(rt, std::function<float()>([rt] { return rt->anchoredPosition.x; }),
                       std::function<void(float)>([rt](float x) { rt->anchoredPosition.x = x; }),
                       barLeft + barWidth + 2 * ownWidth, 1);
    co_await engine::WaitForSeconds(1);
    if (shine) shine->setActive(false);
}

engine::Coroutine EnemySpwaner::ElixerBarFull() {
    auto* t = txtElixerBarFull.get();
    if (!t) co_return;
    t->gameObject()->setActive(true);
    setAlpha(t, 0);
    engine::Tweens::fade(t, 1.0f, 1);
    co_await engine::WaitForSeconds(1);
    startCoroutine(ElixerBarFullAndDisable());
}

engine::Coroutine EnemySpwaner::ElixerBarFullAndDisable() {
    auto* t = txtElixerBarFull.get();
    if (!t) co_return;
    engine::Tweens::fade(t, 0.0f, 1);
    co_await engine::WaitForSeconds(1);
    if (auto* n = txtElixerBarFull.get()) n->gameObject()->setActive(false);
}

void EnemySpwaner::setDoShake(float time) {
    if (elixir < MAX_ELIXIR) return;
    for (auto& s : buttonList) s.DoShakeImage(time);
}

engine::Coroutine EnemySpwaner::waitNextAllieColor() {
    co_await engine::WaitForSeconds(0.5f);
    if (auto* p = nextAllieToSpwan.get()) p->color = engine::Color::white();
}

void EnemySpwaner::setButtonsAvailability() {
    for (auto& s : buttonList) s.setEnabled(s.info.enemytype != EnemyType::Nun && elixir >= s.info.prize);
}

void EnemySpwaner::setButtonsClip(float elixer) {
    for (auto& s : buttonList)
        if (s.info.prize > elixir && s.info.prize > 0) s.SetImageClip(elixer * 100 / s.info.prize);
}

// ---- the draw ------------------------------------------------------------------------------------

std::vector<EnemyType> EnemySpwaner::battleDeck() const {
    std::vector<EnemyType> deck;
    if (OfflineLevels::campaign()) {
        // A level outside the table has no deck; the check below then takes the fallback.
        if (auto d = OfflineLevels::GetOfflineCurrentLevelDeck(MenuChallenges::levelCurrentSelected))
            deck.assign(d->begin(), d->end());
    } else {
        int n = engine::Prefs::getInt("BATTLE_DECK_NO_ACTIVED", 1);
        if (n < 1 || n > 3) n = 1;
        for (int k : GloalConstants::GetRMSBattleDeck(n)) deck.push_back(static_cast<EnemyType>(k));
    }
    std::erase_if(deck, [](EnemyType k) { return k == EnemyType::Nun || k == EnemyType::HERO; });
    std::set<EnemyType> usable;
    for (EnemyType k : deck)
        if (GetSpwanButtonByEnemyType(k)) usable.insert(k);
    if (usable.size() >= 6 && usable.size() == std::set<EnemyType>(deck.begin(), deck.end()).size()) return deck;
    engine::log::warning("battle deck has " + std::to_string(usable.size()) +
                         " usable kinds (six with catalogue entries are needed); playing the level-0 deck");
    auto fallback = *OfflineLevels::GetOfflineCurrentLevelDeck(0);
    deck.assign(fallback.begin(), fallback.end());
    std::erase(deck, EnemyType::Nun);
    return deck;
}

void EnemySpwaner::generateSequence() {
    std::vector<EnemyType> kept = battleDeck();
    origionalRandomSequence.clear();
    // The tutorial's cards, and a developer's deck, are not shuffled.
    if (OfflineLevels::tutorialBattle() || (OfflineLevels::campaign() && OfflineLevels::developerDeck)) {
        origionalRandomSequence = kept;
    } else {
        while (!kept.empty()) {
            int i = kept.size() == 1 ? 0 : engine::Random::range(0, static_cast<int>(kept.size()));
            origionalRandomSequence.push_back(kept[static_cast<size_t>(i)]);
            kept.erase(kept.begin() + i);
        }
    }
    if (nextAllieIndex == EnemyType::Nun) {
        nextAllieIndex = spwanUniqueAllie();
        if (auto* p = nextAllieToSpwan.get()) p->color = GreyTint;
    }
    if (auto* c = GetSpwanButtonByEnemyType(nextAllieIndex)) {
        if (auto* p = nextAllieToSpwan.get()) p->sprite = c->enabledImage;
        if (auto* p = imgMoveToButton.get()) p->sprite = c->enabledImage;
    }
}

bool EnemySpwaner::isAvailableOnScreen(EnemyType k) const {
    if (k == nextAllieIndex) return true;
    for (auto& s : buttonList)
        if (s.info.enemytype == k) return true;
    return false;
}

EnemyType EnemySpwaner::findCorrectAllie() {
    EnemyType found = EnemyType::Nun;
    for (EnemyType k : sequenceToGenerate)
        if (!isAvailableOnScreen(k) && k != lastAllieIndex) found = k;
    return found;
}

EnemyType EnemySpwaner::spwanUniqueAllie() {
    if (findCorrectAllie() == EnemyType::Nun)
        for (EnemyType k : origionalRandomSequence)
            if (std::find(sequenceToGenerate.begin(), sequenceToGenerate.end(), k) == sequenceToGenerate.end())
                sequenceToGenerate.push_back(k);
    EnemyType k = findCorrectAllie();
    if (auto it = std::find(sequenceToGenerate.begin(), sequenceToGenerate.end(), k); it != sequenceToGenerate.end())
        sequenceToGenerate.erase(it);
    return k;
}

std::optional<EnemySpwaner::SpwanButton> EnemySpwaner::getRandomAllie() {
    if (nextAllieIndex == EnemyType::Nun) nextAllieIndex = spwanUniqueAllie();
    EnemyType e = nextAllieIndex;
    EnemyType e2 = spwanUniqueAllie();
    lastAllieIndex = e;
    nextAllieIndex = e2;
    if (auto* c = GetSpwanButtonByEnemyType(e2))
        if (auto* p = nextAllieToSpwan.get()) {
            p->sprite = c->enabledImage;
            p->color = GreyTint;
            startCoroutine(waitNextAllieColor());
        }
    const SpwanButton* b = GetSpwanButtonByEnemyType(e);
    if (!b) {
        engine::log::warning("no card could be drawn; the slot stays empty");
        return std::nullopt;
    }
    return *b;
}

const EnemySpwaner::SpwanButton* EnemySpwaner::GetSpwanButtonByEnemyType(EnemyType k) const {
    for (auto& b : list)
        if (b.enemytype == k) return &b;
    return nullptr;
}

std::string EnemySpwaner::GetPrefabEnemy(EnemyType k) const {
    auto* b = GetSpwanButtonByEnemyType(k);
    return b ? b->prefeb.name : std::string();
}

float EnemySpwaner::GetEnemyPositionY(EnemyType k) const {
    auto* b = GetSpwanButtonByEnemyType(k);
    if (!b) return 0;
    float y = UtilSingleton::refrence ? UtilSingleton::refrence->heroPosition.y : 0;
    return y + b->spwanDistance.y;
}

EnemySpwaner::SpwanButtonInfo* EnemySpwaner::slot(int index) {
    for (auto& s : buttonList)
        if (s.buttonIndex == index) return &s;
    return nullptr;
}

void EnemySpwaner::fillAllButtons() {
    generateSequence();
    for (auto& s : buttonList) show(s.buttonObject.get(), false);
    for (int i = 0; i < 4; ++i) startCoroutine(fillLater(i, 0.5f + 0.2f * (i + 1)));
}

engine::Coroutine EnemySpwaner::fillLater(int index, float wait) {
    co_await engine::WaitForSeconds(wait);
    fillButton(index);
}

void EnemySpwaner::fillButton(int index) {
    if (!slot(index)) return;
    SoundManager::Play(SOUND::CARD_PLACE);
    startCoroutine(MoveImgToButton(index));
    setButtonsAvailability();
}

engine::Coroutine EnemySpwaner::MoveImgToButton(int index) {
    engine::Image* fly = imgMoveToButton.get();
    engine::Image* preview = nextAllieToSpwan.get();
    SpwanButtonInfo* target = slot(index);
    // Where the flying card rests between flights: on the preview.
    std::optional<engine::Vec2> restAt, restSize;
    engine::Vec3 restScale{1, 1, 1};
    const int flight = ++flights_;
    if (fly && preview) {
        const SpwanButton* next = GetSpwanButtonByEnemyType(nextAllieIndex);
        // The card in flight is the preview card (its picture may already show the blank card
        // when two flights meet).
        fly->sprite = next ? next->enabledImage : preview->sprite;
        fly->color = next && elixir < next->prize ? GreyTint : engine::Color::white();
        restScale = preview->transform().localScale();
        fly->transform().setLocalScale(restScale);
        if (auto p = placementOver(fly->gameObject(), preview->gameObject())) {
            auto* rt = rectOf(fly->gameObject());
            rt->anchoredPosition = p->anchored;
            rt->sizeDelta = p->sizeDelta;
            restAt = p->anchored;
            restSize = p->sizeDelta;
        }
        fly->gameObject()->setActive(true);
        if (target)
            if (auto p = placementOver(fly->gameObject(), target->image ? target->image->gameObject() : nullptr)) {
                auto* rt = rectOf(fly->gameObject());
                engine::Tweens::to(rt, std::function<engine::Vec2()>([rt] { return rt->anchoredPosition; }),
                                   std::function<void(engine::Vec2)>([rt](engine::Vec2 v) { rt->anchoredPosition = v; }),
                                   p->anchored, 0.2f);
                engine::Tweens::sizeDelta(rt, p->sizeDelta, 0.2f);
            }
    }
    if (preview && imgBlankBGCard) preview->sprite = imgBlankBGCard->sprite;
    co_await engine::WaitForSeconds(0.2f);
    SpwanButtonInfo* s = slot(index);
    if (!s) co_return;
    auto card = getRandomAllie();
    if (card) {
        s->setInfo(*card);
        if (auto* b = s->buttonObject.get()) {
            b->setActive(true);
            engine::Tweens::punchScale(b, b->transform().localScale(), 0.025f, 1, 1);
        }
    }
    s->setEnabled(card && elixir >= s->info.prize);
    // A later flight owns the flying card now.
    if (auto* f = imgMoveToButton.get(); f && flight == flights_) {
        auto* rt = rectOf(f->gameObject());
        if (rt) engine::Tweens::kill(rt);
        if (rt && restAt) rt->anchoredPosition = *restAt;
        if (rt && restSize) rt->sizeDelta = *restSize;
        f->transform().setLocalScale(restScale);
        f->color = engine::Color::white();
        f->gameObject()->setActive(false);
    }
}

void EnemySpwaner::hideAndFillButton(int index) {
    if (auto* s = slot(index)) {
        show(s->buttonObject.get(), false);
        s->info.isEnabled = false;
    }
    startCoroutine(fillLater(index, 1));
}

// ---- deployment ----------------------------------------------------------------------------------

bool EnemySpwaner::isBuildingCard(EnemyType k) {
    using E = EnemyType;
    return k == E::TOWER_BOMBER_PLACABLE || k == E::HUT_SMALL_BOMB_BALLOONS || k == E::HUT_SOLDIER ||
           k == E::HIDDEN_TOWER || k == E::LASER_TOWER || k == E::DWARF_HUT;
}

engine::Vec3 EnemySpwaner::deploymentPoint(const SpwanButton& card, engine::Vec3 hero) const {
    const bool building = isBuildingCard(card.enemytype);
    auto* l = (building ? leftExteremeForHut : leftExtereme).get();
    auto* r = (building ? rightExteremeForHut : rightExtereme).get();
    const float L = l ? l->transform().position().x : -1e9f;
    const float R = r ? r->transform().position().x : 1e9f;
    const bool left = PhotonSuperclass::isImAtLeft;
    float x0 = left ? hero.x - card.spwanDistance.x : hero.x + card.spwanDistance.x;
    bool atLimit = true;
    float x = x0;
    if (x0 < L) x = L;
    else if (x0 > R) x = R;
    else atLimit = false;
    engine::Vec3 p{x, hero.y + card.spwanDistance.y, hero.z};
    auto* hub = UtilSingleton::refrence;
    if (!hub) return p;
    engine::GameObject* proto = placementProbe(card.name.empty() ? card.prefeb.name : card.name);
    // The search runs on the box's centre; our templates stand on their pivot, so the answer is
    // taken back to the pivot (the towers' boxes sit above it, and a tower must not float).
    const engine::Vec2 off = proto ? proto->getComponent<engine::BoxCollider2D>()->offset() : engine::Vec2{};
    auto search = [&](engine::Vec3 at, bool limit) {
        engine::Vec3 q = hub->getPlacablePosition(proto, at, left, limit);
        if (proto) q = {q.x - off.x, q.y - off.y, q.z};
        return q;
    };
    p = search(p, atLimit);
    if (!atLimit && (p.x < L || p.x > R)) p = search({p.x < L ? L : R, p.y, p.z}, true);
    return p;
}

engine::GameObject* EnemySpwaner::placementProbe(const std::string& templ) const {
    if (auto it = probes_.find(templ); it != probes_.end()) return it->second.get();
    engine::GameObject* probe = nullptr;
    // What the free-spot search needs of a template: its placeable-tower mark and its root box.
    auto text = engine::Assets::readText("templates/" + templ + ".json");
    nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    bool placeable = false;
    const nlohmann::json* box = nullptr;
    if (root.is_object() && root.contains("components") && root["components"].is_array())
        for (const auto& c : root["components"]) {
            if (!c.is_object()) continue;
            const std::string kind = c.value("component", "");
            if (kind == "PlayerProperties") placeable = c.value("isPlacableTower", false);
            if (kind == "BoxCollider2D") box = &c;
        }
    if (placeable && box) {
        auto vec2 = [](const nlohmann::json& j, const char* key, engine::Vec2 def) {
            if (!j.contains(key) || !j[key].is_array() || j[key].size() != 2 || !j[key][0].is_number() || !j[key][1].is_number())
                return def;
            return engine::Vec2{j[key][0].get<float>(), j[key][1].get<float>()};
        };
        // Kept inactive: it never runs and never meets anything, it only answers the search.
        probe = engine::GameObject::create("PlacementProbe " + templ, const_cast<engine::GameObject*>(gameObject()));
        probe->setActive(false);
        probe->addComponent<PlayerProperties>()->isPlacableTower = true;
        auto* collider = probe->addComponent<engine::BoxCollider2D>();
        collider->setSize(vec2(*box, "size", {1, 1}));
        collider->setOffset(vec2(*box, "offset", {0, 0}));
    }
    probes_[templ] = engine::Ref<engine::GameObject>(probe);
    return probe;
}

void EnemySpwaner::buttonClicked(int index) {
    SpwanButtonInfo* s = nullptr;
    for (auto& b : buttonList)
        if (b.buttonIndex == index && b.info.isEnabled) {
            s = &b;
            break;
        }
    if (!s || GloalConstants::isWinLoseOccured) return;
    // Two taps in one step were both judged on the same affordability: pay only what is there.
    if (elixir < s->info.prize || s->info.prize < 0) {
        ++refusedTaps;
        engine::log::info("tap refused: elixir " + std::to_string(elixir) + " is below the cost " +
                          std::to_string(s->info.prize));
        return;
    }
    SoundManager::Play(SOUND::BUTTON_CLICK);
    engine::Vec3 hero = UtilSingleton::refrence ? UtilSingleton::refrence->heroPosition : engine::Vec3{};
    if (isBuildingCard(s->info.enemytype)) {
        const bool left = PhotonSuperclass::isImAtLeft;
        if ((left && hero.x > 3) || (!left && hero.x <= 2)) {
            show(objTowerNotPlaceInfo, true);
            if (auto* t = txtYoucantplacebuildings.get()) t->text = StringConstants::You_cannot_place_buildings_on_opponent;
            invoke("ShowTowerNotPlaceInfoOff", 1.5f);
            return;
        }
    }
    engine::Vec3 p = deploymentPoint(s->info, hero);
    std::optional<int> level;
    if (GloalConstants::instance) level = GloalConstants::instance->GetLevelUpgradeOfEnemyType(s->info.enemytype);
    auto data = UnitSpawnData::make(0.5f, engine::room::RoomService::client().serverTime(), level);
    engine::GameObject* go = NetworkObjects::Instantiate(s->info.name, p, {}, data);
    if (go && LoadingScene::IS_OFFLINE_MODE) {
        if (auto* u = go->getComponent<EnemyMovement>()) u->isAllies_InOfflineMode = true;
        else if (s->info.name == "WeaponDropFirePitBottel")
            if (auto* w = go->getComponent<RangeWeaponMovement>()) w->isAllies_InOfflineMode = true;
    }
    elixir = std::max(0, elixir - s->info.prize);
    SetElixer();
    setBars();
    hideAndFillButton(s->buttonIndex);
}

void EnemySpwaner::ShowResult() {
    // The hand is over for this match: nothing of it may show through or under the result screen.
    show(hudIngameButtom, false);
    show(objBtnPause, false);
    // Every result screen opens from the hub's end sequence, after its interstitial.
}

void EnemySpwaner::ShowTowerNotPlaceInfoOff() { show(objTowerNotPlaceInfo, false); }

void EnemySpwaner::SpwanEnemy(int index) {
    static const char* names[4] = {"HourseMan", "SmallSoldier", "SpearAllie", "bigguy"};
    if (index < 0 || index > 3) return;
    auto* at = (PhotonSuperclass::isImAtLeft ? leftAllieSpwaner : rightAllieSpwaner).get();
    NetworkObjects::Instantiate(names[index], at ? at->transform().position() : engine::Vec3{});
}
