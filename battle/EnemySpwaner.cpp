// The battle controller: its records, statics and life cycle. The match clock, the elixir, the hand and
// the deployment are in EnemySpwanerTimer, EnemySpwanerElixir, EnemySpwanerHand and EnemySpwanerDeployment.cpp.
#include "battle/EnemySpwaner.h"

#include <algorithm>
#include <cmath>
#include <set>


#include "battle/GameStarter.h"
#include "battle/HudCrown.h"
#include "battle/MenuWinLose.h"
#include "battle/OfflineLevels.h"
#include "battle/MenuChallenges.h"
#include "core/GloalConstants.h"
#include "core/PlayerProfileManager.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "net/PhotonLauncher.h"
#include "net/UtilSingleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "platform/ui/Scrollbar.h"
#include "battle/EnemySpwanerInternal.h"

KR_COMPONENT(EnemySpwaner);

using namespace enemy_spwaner;

namespace enemy_spwaner {

// Works out the anchoredPosition and sizeDelta that would lay g over target on screen, without
// changing g. Both rects are compared in screen units, so the two objects may have different
// parents and scales. The result is empty when a rect, a parent or the target is absent, or when a
// scale of 0 would have to be divided by.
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
    // fabs keeps the size positive under a mirrored, negative scale.
    const engine::Vec2 size{want.w / std::fabs(parent.sx * own.x), want.h / std::fabs(parent.sy * own.y)};
    // sizeDelta is what the size adds to the span between the anchors. For want.w 200, parent
    // scale 2 and own scale 0.5, size.x is 200; anchors at 0.25 and 0.75 in a parent 300 wide span
    // 150, which leaves a sizeDelta.x of 50.
    p.sizeDelta = {size.x - (rt->anchorMax.x - rt->anchorMin.x) * parent.size.x,
                   size.y - (rt->anchorMax.y - rt->anchorMin.y) * parent.size.y};
    return p;
}

}  // namespace enemy_spwaner

// ---- records ------------------------------------------------------------------------------------

void EnemySpwaner::SpwanButton::fields(engine::Fields& f) {
    // The cost, prize, is not among the scene's fields: EnemySpwaner::start() fills it from the
    // cost table.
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

// The pop and the chime answer a change, not a state: avail is compared with the flag kept from
// the last call, so repeated calls with true stay quiet.
void EnemySpwaner::SpwanButtonInfo::setEnabled(bool avail) {
    // A card that has just become affordable pops out and back, with the elixir chime.
    if (avail && !info.isEnabled) {
        if (auto* img = image.get()) {
            img->transform().setLocalScale({1.1f, 1.1f, 1.1f});
            engine::Tweens::scale(img->gameObject(), 1.0f, 1);
        }
        SoundManager::Play(SOUND::ELIXER_COLLECTION);
    }
    // Stored only after the comparison above, which needs the old value.
    info.isEnabled = avail;
    if (auto* img = image.get()) {
        img->sprite = avail ? info.enabledImage : info.disabledImage;
        // Grey for a card that cannot be paid yet.
        img->color = avail ? AffordableTint : GreyTint;
    }
    // 100 percent gives a fillAmount of 0, so nothing of the clip picture is left over an
    // affordable card.
    if (avail) SetImageClip(100);
}

void EnemySpwaner::SpwanButtonInfo::DoShakeImage(float time) {
    if (auto* img = image.get()) engine::Tweens::shakeRotation(img->gameObject(), time, 12.0f, 8, 4);
}

// Copies the whole record, isEnabled included, so the next setEnabled compares against the flag
// that came with b and not the previous card's.
void EnemySpwaner::SpwanButtonInfo::setInfo(const SpwanButton& b) {
    info = b;
    if (auto* t = text.get()) {
        StringConstants::SetFont(t);
        t->text = std::to_string(b.prize);
    }
}

// Turns progress into what is still covered: 30 gives a fill of 0.7, 100 gives 0. The clamp holds
// values above 100 at 0 and negative ones at 1.
void EnemySpwaner::SpwanButtonInfo::SetImageClip(float percentage) {
    if (auto* c = imgClip.get()) c->fillAmount = std::clamp(1 - percentage / 100, 0.0f, 1.0f);
}

// ---- statics -------------------------------------------------------------------------------------

void EnemySpwaner::Reset() {
    double now = GetCurrentTime();
    // A time of 0 or less is not taken as a start; the value captured earlier stays.
    if (now > 0) initialTimeCaptured = now;
    timeGameStarted = 0;
    isFirstWaitTime = true;
    isWarm60Play = false;
    engine::log::info("initialTimeCaptured Reset-------- " + std::to_string(initialTimeCaptured));
}

void EnemySpwaner::ResetStatics() {
    // Unlike Reset(), this reads no clock and also restores the connection and sudden-death flags.
    // The lane ends go back to -12 and 12 until awake() reads them from the scene's markers.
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

// Gathers every gap instead of stopping at the first, so one start of the scene logs them all. An
// empty result means the scene is complete.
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
    // The set drops duplicates, so slots numbered 0, 1, 1, 3 pass the size check above but fail
    // here: no slot would have index 2 for buttonClicked2.
    need(idx == std::set<int>{0, 1, 2, 3}, "buttonList indexes 0..3");
    for (auto& c : list) {
        need(!c.prefeb.name.empty(), "list prefeb");
        // awake() removes such entries before it calls this, so there the check finds none.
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

// Runs before start(), which relies on the cleaned list. The names exposed here are the ones that
// invoke, invokeRepeating and the scene's buttons use, so a renamed method needs its string
// changed in both places.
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
        // A cost of 0 is allowed; only a negative one marks a kind without a cost.
        if (cost >= 0) return false;
        engine::log::error("battle catalogue: kind " + std::to_string(static_cast<int>(b.enemytype)) +
                           " has no elixir cost; entry dropped");
        return true;
    });
    // Checked after the clean-up, so a catalogue emptied by it is reported as a missing list. The
    // battle goes on regardless, which is why the code below tests its references before use.
    for (const auto& item : missingSceneItems()) engine::log::error("battle scene: missing " + item);
    // Units and towers below this folder read the lane ends as numbers.
    if (leftExtereme) leftExteremeX = leftExtereme->transform().position().x;
    if (rightExtereme) rightExteremeX = rightExtereme->transform().position().x;
    show(objLoadingGame, true);
    // The lambda captures nothing and reads only statics, so it does not depend on this object
    // staying alive. Online, either flag is enough for true; offline, IS_ONLINE_CONNECTION is
    // ignored and the other flag decides.
    PhotonSuperclass::battleConnectionFlags = [] {
        return IS_ONLINE_CONNECTION && !LoadingScene::IS_OFFLINE_MODE ? true : IS_ONLINE_BOTH_PLAYER_CONNECTED;
    };
}

void EnemySpwaner::onDestroy() {
    // A controller that has registered since keeps its place.
    if (enemySpwaner == this) enemySpwaner = nullptr;
}

void EnemySpwaner::start() {
    // Provisional values for the time before the battle; StartProcess() settles them once it knows
    // whether the opponent came.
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
        // setInfo() prints this number on the card, so it must be filled in before cards are dealt
        // from the list.
        c.prize = GloalConstants::GetElixerEnemyType(c.enemytype);
        c.name = c.prefeb.name;
    }
    // Timer settings, and the trophy loss taken in advance in online and bot matches.
    timeWait3Sec = 180;
    const bool campaign = OfflineLevels::campaign();
    if (!campaign) {
        // Read before the loss is booked, so the cups on display are those from before the match.
        PlayerProfileManager::myDisplayCups = GloalConstants::getMyCups();
        GloalConstants::SetMyLostCups(OfflineLevels::GetLoseCups(GloalConstants::getMyCups()));
        if (HudCrown::instance) HudCrown::instance->SetCupText();
    } else {
        // Minutes to seconds: a level of 3 minutes gives 180, the same as the default above.
        timeWait3Sec = 60 * OfflineLevels::LevelMinutes(MenuChallenges::levelCurrentSelected);
        // Hides the parent, and with it whatever else sits around the time text.
        if (auto* t = remainingTimeText.get(); t && t->gameObject()->parent()) t->gameObject()->parent()->setActive(false);
        show(objBtnPause, !OfflineLevels::tutorialBattle());
    }
    if (!campaign) show(objBtnPause, false);
    // The preview starts on the blank card.
    if (auto* p = nextAllieToSpwan.get(); p && imgBlankBGCard) p->sprite = imgBlankBGCard->sprite;
    // The bottom HUD waits four of its heights below its place and slides in when the battle begins.
    if (auto* hud = hudIngameButtom.get()) {
        if (auto* rt = rectOf(hud)) {
            // Remembered before the HUD is moved, as the slide and SetDefoultPosButtomHud() both
            // aim for it. With a place of 40 and a height of 150, the HUD waits at 40 - 600 =
            // -560.
            yPosButtomHud = rt->anchoredPosition.y;
            rt->anchoredPosition.y = yPosButtomHud - 4 * rt->size().y;
        } else {
            // Without a rect the HUD is not moved down, only its local height is remembered.
            yPosButtomHud = hud->transform().localPosition().y;
        }
        hud->setActive(false);
    }
    isWinAfterSuddenDeath = isSuddenDeathActive = false;
    if (!OfflineLevels::tutorialBattle()) startCoroutine(BattleStart());
    // BattleStart() opens with a wait of 1.5 seconds, so hiding the centre text here cannot wipe
    // out its notice.
    show(objTowerNotPlaceInfo, false);
    show(txtSuddenDeath, false);
    show(txtCoundDownTime, false);
    show(imgElixir, false);
    SetTxtLAll();
    setBg();
    // In an online match the loading picture stays up until StartProcess() takes it away.
    if (LoadingScene::IS_OFFLINE_MODE || OfflineLevels::tutorialBattle()) show(objLoadingGame, false);
}

engine::Coroutine EnemySpwaner::BattleStart() {
    co_await engine::WaitForSeconds(1.5f);
    showCenter(StringConstants::Battle + "!");
    SoundManager::Play(SOUND::HERO_BATTLE_START);
    SoundManager::Play(SOUND::HERO_BATTLE_BEGIN_EFFECT);
    // Comes after showCenter(), which kills the tweens on this text and would end the punch.
    if (auto* t = txtCoundDownTime.get()) engine::Tweens::punchScale(t->gameObject(), {0.25f, 0.2f, 0}, 0.6f, 5, 5);
    co_await engine::WaitForSeconds(1);
    // The punch lasts 0.6 seconds and the wait 1, so it is over by now; the scale is set to
    // exactly 1 for the next notice.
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

// Fixed labels get both font and words. Texts that change during the battle, such as the centre
// text filled by showCenter(), get only the font.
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

// Called by start() and again by StartProcess(), when the peer's number or the master role may
// have changed. Hiding everything first keeps two backgrounds from showing together.
void EnemySpwaner::setBg() {
    for (auto& b : OnlineBgGameObjects) show(b.get(), false);
    show(OfflineBgGameObjects.get(), false);
    if (OfflineLevels::campaign()) {
        show(OfflineBgGameObjects.get(), true);
    } else {
        int n = static_cast<int>(OnlineBgGameObjects.size());
        // Online, both clients have to land on the same picture: the master takes its own number
        // and the other client its opponent's, which is the master's. If the master has 2 and the
        // other player 5, both show 2.
        bool useOwn = LoadingScene::IS_OFFLINE_MODE || IsMasterClientUpdated();
        int i = useOwn ? GloalConstants::PlayerBgIndex : GloalConstants::OpponentBgIndex;
        // A background number from a peer's profile is only a suggestion.
        if (i < 0 || i >= n) {
            engine::log::warning("background number " + std::to_string(i) + " out of range; using 0");
            i = 0;
        }
        engine::log::info(std::string(useOwn ? "Bg ImageSet Player Id = " : "Bg ImageSet Opponent Id = ") +
                          std::to_string(i));
        // With an empty list the number has been set to 0, which is still out of range, hence this
        // test.
        if (n > 0) show(OnlineBgGameObjects[static_cast<size_t>(i)].get(), true);
    }
    ResetBgImage = false;
}

// The call goes by name through invoke, so it needs the expose in awake(). The tutorial starts
// without the delay.
void EnemySpwaner::StartElixirProcess() { invoke("StartProcess", OfflineLevels::tutorialBattle() ? 0.0f : 1.5f); }

void EnemySpwaner::StartProcess() {
    // A second run would add another PingServer repeat and another elixir coroutine beside the
    // first.
    if (startProcessRan) return;
    startProcessRan = true;
    setBg();
    // Online, the start time is taken now and not when the scene loaded. A bot match had its
    // Reset() in BotMatchStart::Start().
    if (!LoadingScene::IS_OFFLINE_MODE) Reset();
    show(objLoadingGame, false);
    if (auto* hub = UtilSingleton::refrence) hub->TopHudActive();
    HudImageButtomActive();
    // The slide takes 0.4 seconds, so this fixes the final place 0.2 seconds after it should have
    // ended.
    invoke("SetDefoultPosButtomHud", 0.6f);
    invokeRepeating("PingServer", 2, 2);
    startCoroutine(StartElaxirCollection());
    if (!LoadingScene::IS_OFFLINE_MODE) {
        // Either sign is enough: the connection flag or the opponent's hero already standing in
        // the battle.
        if (GloalConstants::isOpponentConnected || GameStarter::isOpponentHeroSpwan) {
            IS_ONLINE_BOTH_PLAYER_CONNECTED = true;
            // Both are here: a silent peer is given up quickly now, not after the matchmaking's wait.
            PhotonLauncher::Client().setDisconnectTimeoutMs(BothPlayersDisconnectTimeoutMs);
        } else {
            engine::log::info("2 ======================================= StartProcess");
            // The room is shut and both flags are false before gameStarter takes over, so whatever
            // it calls already sees a match without a peer.
            ResetPhotonNetwork();
            IS_ONLINE_BOTH_PLAYER_CONNECTED = false;
            IS_ONLINE_CONNECTION = false;
            if (auto* g = gameStarter.get()) g->FourseSpwanOpponetHeroAndTowerAfterDesconnected();
        }
    }
}

// Slides the HUD up from the waiting place that start() gave it. One without a rect is only
// switched on here and placed by SetDefoultPosButtomHud().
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
        // Stopped first, or a slide still running would overwrite the position set on the next
        // line.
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
    // The settings below belong to a room, so outside one there is nothing to close.
    if (!client.inRoom()) return;
    client.setRoomOpen(false);
    client.setRoomVisible(false);
}

// Runs every two seconds once StartProcess() has started it. The icon is set on each run, not only
// when the connection is slow, so it goes away again when the round trip recovers.
void EnemySpwaner::PingServer() {
    const bool online = !LoadingScene::IS_OFFLINE_MODE && !GloalConstants::isOpponentBoatMode;
    // Offline and bot matches stop at online, so the client is not asked for a round trip time
    // there.
    const bool slow = online && PhotonLauncher::Client().roundTripTimeMs() > SlowRoundTripMs;
    if (auto* hub = UtilSingleton::refrence) hub->enableNetIcon(slow);
}
