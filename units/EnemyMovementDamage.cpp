// The unit's damage and death, the crowns and the end of the match, and its status tints and hit flash.
#include "units/EnemyMovement.h"

#include <algorithm>
#include <cmath>

#include "battle/CrownMove.h"
#include "battle/EnemySpwaner.h"
#include "battle/HudCrown.h"
#include "battle/HudCrwonOffline.h"
#include "battle/HudTowerDistroy.h"
#include "battle/MenuFTUEIngame.h"
#include "battle/Progressbar.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/room/RoomService.h"
#include "units/EnemyMovementInternal.h"

using engine::Vec3;
using enemy_movement::boolText;

// ---- damage and death ---------------------------------------------------------------------------

void EnemyMovement::onDamage(float newHealth) {
    // Four situations part here: the owner with its opponent present leaves at once, a copy
    // reports to its owner, offline play settles the death on the spot, and a client whose
    // opponent left settles it for both sides.
    bool local = isMineUpdated();
    bool connected = opponentConnected();
    // Online the owner learns its units' health only from "reduceHealthRPC".
    if (local && connected && !offline()) return;
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (healthBar && properties) healthBar->setProgress(newHealth / properties->maxHealth);
    if (!offline() && connected) {
        // The message carries the resulting health, not the loss, so the owner sets the value
        // instead of subtracting again.
        sendEffectRpc("reduceHealthRPC", {engine::Value(newHealth)});
        if (newHealth > 0) return;
        // Only a copy gets this far, so the fallen tower is the opponent's. The loser is therefore
        // the master exactly when this client is not the master.
        if (isTower(enemyType)) towerCrownsOnline(!IsMasterClientUpdated());
        // A client without the view may only hide its copy; the owner destroys the unit for
        // everyone when the reported health reaches it.
        if (ownsView())
            networkDestroy();
        else
            gameObject()->setActive(false);
        return;
    }
    if (offline()) {
        if (newHealth > 0) return;
        callDeadAnimation();
        if (isTower(enemyType)) {
            if (enemyType == EnemyType::TOWER_CANNON) {
                // Crowns go to the side opposite the fallen tower: an allied castle gives the
                // enemy 3, an arrow tower gives 1.
                if (isAllies_InOfflineMode)
                    Set_ENEMY_STAR_COLLECTED(3);
                else
                    Set_HERO_STAR_COLLECTED(3);
                if (UtilSingleton::refrence) UtilSingleton::refrence->WonLoseOccured(isAllies_InOfflineMode);
            } else {
                if (isAllies_InOfflineMode)
                    Set_ENEMY_STAR_COLLECTED(1);
                else
                    Set_HERO_STAR_COLLECTED(1);
            }
            if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
            // Once isFirstWaitTime is false, the fall of an arrow tower decides the match as well,
            // not just that of the castle.
            if (!EnemySpwaner::isFirstWaitTime) {
                // The call made here decides; the result is taken once.
                if (botMatch()) {
                    if (UtilSingleton::refrence) UtilSingleton::refrence->WonLoseOccured(isAllies_InOfflineMode);
                    announceResult(!isAllies_InOfflineMode, false);
                } else {
                    announceResult(!IsMasterClientUpdated(), true);
                }
            }
            networkDestroy();
            return;
        }
        if (ownsView())
            networkDestroy();
        else
            gameObject()->setActive(false);
        return;
    }
    // The opponent has left and this client runs both sides: no presentation, but a fallen tower
    // still counts, as the hero's death does, or a castle lost while away would decide nothing.
    if (newHealth > 0) return;
    // The tower's side decides who gets the crowns. For the opponent's tower the shared step
    // credits the hero; the branch below mirrors it for this client's own tower, with masterLost
    // reversed.
    if (isTower(enemyType) && !local) towerCrownsOnline(!IsMasterClientUpdated());
    if (isTower(enemyType) && local) {
        // This client's own tower, felled by the opponent's units it runs: the crowns go to the opponent.
        const bool masterLost = IsMasterClientUpdated();
        const bool castle = enemyType == EnemyType::TOWER_CANNON;
        Set_ENEMY_STAR_COLLECTED(castle ? 3 : 1);
        if (castle) announceResult(masterLost, true);
        if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
        if (!EnemySpwaner::isFirstWaitTime) announceResult(masterLost, false);
    }
    if (ownsView())
        networkDestroy();
    else
        gameObject()->setActive(false);
}

void EnemyMovement::towerCrownsOnline(bool masterLost) {
    if (enemyType == EnemyType::TOWER_CANNON) {
        // Credits the hero without looking at the side, so callers must come here only for a tower
        // of the opponent, as both calls in onDamage do.
        Set_HERO_STAR_COLLECTED(3);
        GloalConstants::Log("###########################   :  winLose  :  " + std::string(boolText(masterLost)));
        GloalConstants::Log(std::string(boolText(opponentConnected())) +
                            "isOpponentConnected ============ SetENEMY_TOWER_CANNON_HEALTH : " +
                            Progressbar::floatText(properties ? properties->health : 0) + "    " +
                            (gameObject()->layer() == layerEnemies() ? "EnemyLyer" : "HeroLayer"));
        announceResult(masterLost, true);
    } else {
        Set_HERO_STAR_COLLECTED(1);
    }
    if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
    // Here the local hub is not called directly, since the room call goes to all clients, this one
    // included.
    if (!EnemySpwaner::isFirstWaitTime) announceResult(masterLost, false);
}

void EnemyMovement::announceResult(bool masterLost, bool localToo) {
    UtilSingleton* hub = UtilSingleton::refrence;
    if (!hub) {
        engine::log::warning(gameObject()->name + ": no battle hub to announce the result");
        return;
    }
    // Told before the room is checked, so the result counts on this client even with no room to
    // send it to. The value names the master's fate, not the caller's, which lets both clients
    // read the same message.
    if (localToo) hub->WonLoseOccured(masterLost);
    auto& client = engine::room::RoomService::client();
    if (client.offlineMode() || !client.inRoom()) return;  // nobody else to tell
    hub->callRPC("WonLoseOccured", engine::room::RpcTarget::All, {engine::Value(masterLost)});
}

void EnemyMovement::reduceHealthFromPeer(float health) {
    // A value that is not a number would pass the clamp below unchanged and never equal 0, leaving
    // the unit unable to die from it.
    if (!std::isfinite(health)) {
        engine::log::warning(gameObject()->name + ": reduceHealthRPC with a health that is no number dropped");
        return;
    }
    if (!ownsView()) {
        engine::log::warning(gameObject()->name + ": reduceHealthRPC for a unit this client does not own dropped");
        return;
    }
    // A message can arrive after the unit has released its children or asked for its destruction;
    // acting on it would run the death a second time.
    if (released_ || destroyRequested_) return;
    // The clamp matters for the death test in reduceHealthRPC, which compares with exactly 0: a
    // blow that leaves -15 arrives there as 0.
    reduceHealthRPC(std::max(health, 0.0f));
}

void EnemyMovement::showDamage(float h) {
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (healthBar && properties) healthBar->setProgress(h / properties->maxHealth);
}

bool EnemyMovement::passDamageToOwner(float h) {
    // Ownership is not tested here; the caller must already have turned away the owner's own unit,
    // as releaseAtDeath does. True means the owner now decides, even while the unit still lives.
    if (offline() || !opponentConnected()) return false;
    sendEffectRpc("reduceHealthRPC", {engine::Value(h)});
    if (h <= 0) gameObject()->setActive(false);
    return true;
}

bool EnemyMovement::releaseAtDeath(float h) {
    bool local = isMineUpdated();
    if (local && opponentConnected() && !offline()) return false;
    // Shown before the damage is passed on, because passing it on may hide the unit, and an
    // inactive unit gets no flash.
    showDamage(h);
    if (passDamageToOwner(h) || h > 0) return false;
    if (!offline() && !local) {
        gameObject()->setActive(false);
        return false;
    }
    return true;
}

void EnemyMovement::takeHealth(float health) {
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (!properties) return;
    properties->Health(health);
    // The bar reads the health back from the component, so it shows what was stored and not what
    // was asked for.
    if (healthBar) healthBar->setProgress(properties->health / properties->maxHealth);
}

void EnemyMovement::reduceHealthRPC(float health) {
    takeHealth(health);
    if (!properties || health != 0) return;
    if (isTower(enemyType)) {
        // The owner learns here that its own tower fell, so the opponent gets the crowns. The
        // result is not announced from here; the client that felled the copy does that in
        // onDamage.
        Set_ENEMY_STAR_COLLECTED(enemyType == EnemyType::TOWER_CANNON ? 3 : 1);
        if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
    }
    // The death presentation comes before the destruction because it needs the unit's position and
    // facing for its effects.
    callDeadAnimation();
    networkDestroy();
}

void EnemyMovement::callDeadAnimation() {
    // A blasting unit skips the death state and strikes through AttackImpl instead, which deals a
    // hit only while a blow is armed. A copy online does not take this branch, so its owner alone
    // sets off the blast.
    if ((isMineUpdated() || offline()) && isBlastAtDeath) {
        DieEffect(position());
        AttackImpl();
        return;
    }
    if (!dieAfterAttack) setState(getDieState(), false);
    DieEffect(position());
}

void EnemyMovement::DieEffect(Vec3 pos) {
    int k = toInt(enemyType);
    if (k < 1 || k > 54) return;
    // Several paths can present the same death; the first caller gets true and later ones false.
    // Cases that do not ask it present the death on every call.
    auto once = [this] {
        if (DieEffectInstanitated) return false;
        DieEffectInstanitated = true;
        return true;
    };
    // Many kinds share one effect template, so the kind number travels with it as creation data.
    engine::ValueArray kindData{engine::Value(int32_t(k))};
    auto create = [&](const char* templ, engine::ValueArray data, Vec3 rot = {}) {
        // Only an object that was really made is handed on to SceneResync; a failed creation ends
        // quietly here.
        if (engine::GameObject* go = networkCreate(templ, pos, rot, std::move(data))) SceneResync::Spwan(this, go);
    };
    auto deadPuff = [&](SOUND s, const char* templ) {
        if (!once()) return;
        SoundManager::Play(s);
        create(templ, kindData);
    };
    switch (k) {
        case 1: case 15: case 21: case 31: case 34: case 43: case 48: deadPuff(SOUND::GIRL_DIE, "DeadEffect"); return;
        case 2: deadPuff(SOUND::GIRL_DIE, "DeadEffectAir"); return;
        case 20: case 27: case 45: deadPuff(SOUND::DIE, "DeadEffectAir"); return;
        case 10: deadPuff(SOUND::CATAPULT_DISTROY, "CatapaultDismental"); return;
        case 51: deadPuff(SOUND::BOMB_BLAST_BOMBER_TOWER, "BlastDieDumbSolider"); return;
        case 26:
            if (!once()) return;
            SoundManager::Play(SOUND::DIE);
            create("DeadEffect", kindData);
            // The tutorial advances only from the step that waits for this death, so later deaths
            // of the same kind cannot move it again.
            if (GloalConstants::IS_FTUE_ON && MenuFTUEIngame::STEP_COUNTER == 4) MenuFTUEIngame::SetSTEP_COUNTER(5);
            return;
        case 14:
            SoundManager::Play(SOUND::BALLON_DISTROY);
            if (GloalConstants::IS_FTUE_ON && MenuFTUEIngame::STEP_COUNTER == 6) MenuFTUEIngame::SetSTEP_COUNTER(7);
            return;
        case 6: case 11: case 12: case 16: case 24: case 33: case 44:
            SoundManager::Play(SOUND::BOMB_BLAST_BOMBER_TOWER);
            // Lifts a low blast: y -3.4 becomes -2.5, while -2.9 stays. The position is a copy, so
            // the unit itself does not move.
            if (pos.y < -3) pos.y = -2.5f;
            create("BlastEffectHut", {});
            return;
        case 38: case 52: SoundManager::Play(SOUND::STONE_MAN_DIE); return;
        case 53:
        case 54: {
            if (k == 54 && !once()) return;
            bool local = isMineUpdated();
            // Everything but a local unit on the left is turned half round. The angles are read
            // after the turn, so the wreck effect takes the new facing.
            if (!(isImAtLeft && local)) {
                Vec3 e = transform().eulerAngles();
                transform().setEulerAngles({e.x, e.y + 180, e.z});
            }
            Vec3 rot = transform().eulerAngles();
            if (k == 53) {
                SoundManager::Play(SOUND::BOMB_BLAST_BOMBER_TOWER);
                if (local)
                    SoundManager::Play(SOUND::DISTROY_CROSSBO_TOWER);
                else
                    SoundManager::Play(engine::Random::range(1, 200) % 2 == 0 ? SOUND::DISTROY_CROSSBO_TOWER_ENEMY
                                                                            : SOUND::DISTROY_CROSSBO_TOWER_ENEMY_2);
                create("BlastEffecDieTowerArcher", {}, rot);
            } else {
                // The offline template is for the computer's castle in plain offline play; bot
                // matches and online play use the common one.
                bool plainOffline = offline() && !botMatch() && !local;
                create(plainOffline ? "BlastDieCannonTowerOffline" : "BlastDieCannonTower", {}, rot);
                SoundManager::Play(SOUND::BOMB_BLAST_CASEL_TOWER_DISTROY);
                LoadingScene::IsGameOver = true;
            }
            CrownMove::DoCrownMoveStartPos(pos);
            return;
        }
        case 3: case 4: case 13: case 17: case 18: case 30: case 32: case 37: case 39: case 40: case 46: case 47: return;
        // A kind within 1 to 54 that has no case of its own gets the common puff, so a silent kind
        // must be listed above.
        default: deadPuff(SOUND::DIE, "DeadEffect"); return;
    }
}

// ---- crowns and the end of the match ---------------------------------------------------------------

void EnemyMovement::Set_HERO_STAR_COLLECTED(int n) {
    GloalConstants::Log("Set_HERO_STAR_COLLECTED : " + std::to_string(n));
    int v = n;
    // Offline, three crowns count in full only while time is left: at -1 seconds the count becomes
    // 2, otherwise the crown display is switched on.
    if (offline() && v == 3) {
        if (HudCrwonOffline::GetTimeLeft() < 0)
            v = 2;
        else
            HudCrwonOffline::SetActiveCrownTowerOnly();
    }
    HERO_STAR_COUNT = v;
    GloalConstants::Log("HERO_STAR_COUNT : " + std::to_string(v));
    // A count of 0 is only stored, which allows a reset without showing the banner or moving a
    // crown.
    if (v != 0) {
        HudTowerDistroy::SetActiveAndCrownCount(true, v);
        CrownMove::DoCrownMoveSetIsHero(true);
    }
}

void EnemyMovement::Set_ENEMY_STAR_COLLECTED(int n) {
    GloalConstants::Log("Set_ENEMY_STAR_COLLECTED : " + std::to_string(n));
    ENEMY_STAR_COUNT = n;
    GloalConstants::Log("ENEMY_STAR_COUNT : " + std::to_string(n));
    // In plain offline play the enemy's crowns are counted but not shown.
    if (n != 0 && (!offline() || botMatch())) {
        HudTowerDistroy::SetActiveAndCrownCount(false, n);
        CrownMove::DoCrownMoveSetIsHero(false);
    }
}

void EnemyMovement::CheckWinState() {
    if (!GloalConstants::isWinLoseOccured) return;
    bool win;
    // Online the layer tells the sides apart, offline the allies flag does. With IsHeroWin true,
    // units on the allied side win and the others lose.
    if (!offline())
        win = GloalConstants::IsHeroWin ? gameObject()->layer() == layerAllies() : gameObject()->layer() == layerEnemies();
    else
        win = GloalConstants::IsHeroWin ? isAllies_InOfflineMode : !isAllies_InOfflineMode;
    if (win) {
        setState(getWinState(), false);
        return;
    }
    setState(getIdolState(), false);
    // Held units come here every step; one pending call is enough.
    if (!isInvoking("LooseDieAll")) invoke("LooseDieAll", 0.6f);
}

void EnemyMovement::LooseDieAll() {
    // Towers stay standing after the result; only the other kinds fall.
    if (isTower(enemyType)) return;
    if (offline()) {
        if (properties) properties->Health(0);
        GloalConstants::Log("1 ********************************  " + std::string(boolText(GloalConstants::IsHeroWin)));
        return;
    }
    GloalConstants::Log(std::string(boolText(isAllies_InOfflineMode)) + " " + std::to_string(gameObject()->layer()));
    GloalConstants::Log(std::to_string(HERO_STAR_COUNT) + " " + std::to_string(ENEMY_STAR_COUNT) + " " +
                        boolText(GloalConstants::IsHeroWin));
    // Online the crown counts decide, and a tie falls on the losing side: at 1 to 1 the units on
    // the allied layer die. Units on the other layer are left as they are.
    if (ENEMY_STAR_COUNT >= HERO_STAR_COUNT) {
        if (gameObject()->layer() != layerAllies()) return;
        if (properties) properties->Health(0);
        GloalConstants::Log(" ********************************loose  " + gameObject()->name);
        callDeadAnimation();
        networkDestroy();
        return;
    }
    setState(getWinState(), false);
    GloalConstants::Log(" ********************************win  ");
}

// ---- status tints and the hit flash ---------------------------------------------------------------

namespace {
engine::Color hubColor(engine::Color UtilSingleton::*c, engine::Color fallback) {
    // The colour is read from the hub at each call, so a change there shows at the next tint; the
    // fallback serves while no hub exists.
    return UtilSingleton::refrence ? UtilSingleton::refrence->*c : fallback;
}
const engine::Color FREEZ_FALLBACK{0.45f, 0.8f, 1, 1};
const engine::Color PINK_FALLBACK{1, 0.55f, 0.8f, 1};
const engine::Color RED_FALLBACK{1, 0.35f, 0.35f, 1};
engine::Color freezColor() { return hubColor(&UtilSingleton::FREEZ_COLOR, FREEZ_FALLBACK); }
engine::Color pinkColor() { return hubColor(&UtilSingleton::PINK_COLOR, PINK_FALLBACK); }
engine::Color redColor() { return hubColor(&UtilSingleton::RED_LIGHT_COLOR, RED_FALLBACK); }
constexpr float STUNE_SPEED = 0.45f;
}  // namespace

void EnemyMovement::FreezApplied() {
    tint(freezColor());
    // Speed 0 halts the clip, and with it the animation events that drive the attack cycle.
    setAnimSpeed(0);
}

void EnemyMovement::FreezedRemoved() {
    tint(engine::Color::white());
    setAnimSpeed(1);
}

void EnemyMovement::StunApplied() {
    tint(freezColor());
    ++counterStune;
    // Stuns slow the clip to 1 - 0.45 = 0.55 of its speed. A further stun raises the counter but
    // does not slow it more.
    setAnimSpeed(1 - STUNE_SPEED);
}

void EnemyMovement::StunRemoved() {
    // Overlapping stuns end with the last one: with two running, the first removal leaves tint and
    // speed alone and the second restores them.
    if (counterStune <= 1) {
        tint(engine::Color::white());
        setAnimSpeed(1);
    }
    --counterStune;
}

void EnemyMovement::RageApplied() {
    tint(pinkColor());
    ++counterRage;
    setAnimSpeed(rageScaled(1));
}

void EnemyMovement::RageRemoved() {
    tint(engine::Color::white());
    counterRage = std::max(0, counterRage - 1);
    setAnimSpeed(1);
}

void EnemyMovement::StartHitEffect() { startCoroutine(hitFlash()); }

// Two red flashes of 0.05 seconds with an equal gap between them. The sequence ends on the off
// step, which puts back the tint of the current status.
engine::Coroutine EnemyMovement::hitFlash() {
    if (counterStune > 0) co_await engine::WaitForNextFrame();
    EffectParts(true);
    co_await engine::WaitForSeconds(0.05);
    EffectParts(false);
    co_await engine::WaitForSeconds(0.05);
    EffectParts(true);
    co_await engine::WaitForSeconds(0.05);
    EffectParts(false);
    co_await engine::WaitForNextFrame();
}

void EnemyMovement::EffectParts(bool enable) {
    // While a stun runs its tint must stay, so flashes change nothing.
    if (counterStune > 0 || !skeleton()) return;
    // Switching the flash off picks the tint by status, slowed animation before rage: a frozen
    // unit that is also raging returns to the freeze colour.
    if (enable)
        tint(redColor());
    else if (animSpeed() < 1)
        tint(freezColor());
    else if (counterRage > 0)
        tint(pinkColor());
    else
        tint(engine::Color::white());
}

float EnemyMovement::getMaxHealth() { return properties ? properties->maxHealth : 0; }
