/*
 * Connects a skeleton's animation events to its unit and turns the unit's state numbers into clip
 * names. Events travel from the player to the unit: start() subscribes, and State_Event calls the
 * attack and end handlers. States travel the other way: SetAnimationState asks AnimationName for
 * the clip of the unit's kind and plays it in a loop. Both directions do nothing while a reference
 * they need is unset.
 */
#include "units/AbEnemy.h"

#include "platform/anim/AnimPlayer.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(AbEnemy);

void AbEnemy::fields(engine::Fields& f) {
    f("animEnemy", animEnemy);
    f("enemyMovement", enemyMovement);
    f("idAnimState", idAnimState);
}

void AbEnemy::start() {
    if (animEnemy)
        animEnemy->events.add(
            [this](const engine::AnimTrackEntry& t, const engine::AnimEventDef& e) { State_Event(t, e); }, this);
}

// The names are tested independently, so a kind's own reaction comes on top of the common ones.
// The attack lands on its event within the clip, not when the clip starts.
void AbEnemy::State_Event(const engine::AnimTrackEntry&, const engine::AnimEventDef& ev) {
    if (!enemyMovement) return;
    if (ev.name == "attack_event") enemyMovement->AttackImpl();
    if (ev.name == "end_event") enemyMovement->isAttackAnimOver();
    // The bomb giant and the green brute are keyed by their kinds.
    if (enemyMovement->enemyType == EnemyType::BOMB_GIANT && ev.name == "Bomb end" && animEnemy)
        animEnemy->play("Bombidal", true);
    if (enemyMovement->enemyType == EnemyType::GREEN_MAN_HULK && ev.name == "endjump")
        enemyMovement->setState(enemyMovement->getIdolState(), false);
}

void AbEnemy::SetSkin(const std::string& skinName) {
    if (!animEnemy) return;
    if (auto* sk = animEnemy->gameObject()->getComponent<engine::Skeleton>()) sk->setSkin(skinName);
}

std::string AbEnemy::AnimationName(const EnemyMovement& unit, int state, bool local) {
    // A null entry means that the kind has no clip of its own for that state, and pick() then
    // falls back to idle. A ninja in state 4 plays "Fast walk", but in state 5 "idal".
    struct Names {
        const char *walk, *attack, *idle, *four = nullptr, *five = nullptr, *six = nullptr;
    };
    auto pick = [state](const Names& n) -> std::string {
        switch (state) {
            case 1: return n.walk;
            case 3: return n.attack;
            case 4: return n.four ? n.four : n.idle;
            case 5: return n.five ? n.five : n.idle;
            case 6: return n.six ? n.six : n.idle;
            default: return n.idle;
        }
    };
    // The local flag matters only to the barrel soldier, whose clips differ by side. A cannon with
    // doNotSyncXPosition set uses its numbered clips for states 0, 1 and 3.
    switch (unit.enemyType) {
        case EnemyType::SOLDIER_BAREL: return local ? "walk blue" : "walk red";
        case EnemyType::DRAGON_RIDER: return "walk";
        case EnemyType::CANNON:
            if (unit.doNotSyncXPosition) return state == 0 || state == 1 ? "idal 1" : state == 3 ? "attack 1" : "idal";
            return pick({"walk", "attack", "idal"});
        case EnemyType::STONE_MAN_SMALL: return pick({"small_walk", "small_attack", "small_idal"});
        case EnemyType::DWARF: return pick({"walk knife", "attack knife", "idal knife"});
        case EnemyType::BOMBER_DWARF: return pick({"walk bomb", "attack bomb", "idal bomb"});
        case EnemyType::CASTLE_BREAKERS: return pick({"walk drum", "attack drum", "idal drum"});
        case EnemyType::GREEN_MAN_HULK: return pick({"walk", "attack", "idal", "Jump Start", "Jump", "attack Jump"});
        case EnemyType::NINJA: return pick({"walk", "attack", "idal", "Fast walk"});
        case EnemyType::BATTLE_RAM:
        case EnemyType::POINTED_ARMERED_BULL:
        case EnemyType::BULL: return pick({"walk", "attack", "idal", "speed walk"});
        case EnemyType::HIDDEN_TOWER: return pick({"Idal close", "attack", "Tower idal", "Tower open"});
        default: return pick({"walk", "attack", "idal"});
    }
}

void AbEnemy::SetAnimationState(int state) {
    // idAnimState is updated only once the references exist, so a request made too early can be
    // repeated later. It starts at 0, so unless the template sets another value, a first request
    // for 0 plays nothing.
    if (state == idAnimState || !animEnemy || !enemyMovement) return;
    idAnimState = state;
    animEnemy->play(AnimationName(*enemyMovement, state, enemyMovement->isMineUpdated()), true);
}
