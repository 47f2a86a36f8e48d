/*
 * Steps through a list of test units, showing one and hiding its neighbour, and drives a separate
 * tower and test body by button. counter is the shared position for both the list and the
 * three-step cycle of the test body, so using one also moves the other. It may run past the list's
 * end; indexOf wraps it back wherever an entry is needed. The exposed names let handlers be found
 * by string, so they must match what callers use.
 */
#include "core/dev/TMPTest.h"

#include "combat/HeroMovement.h"
#include "core/LoadingScene.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(TMPTest);

void TMPTest::fields(engine::Fields& f) {
    f("listEnemy", listEnemy);
    f("counter", counter);
    f("Tower", Tower);
    f("Enemy", Enemy);
    f("txtName", txtName);
    f("tmpObjDisplay", tmpObjDisplay);
    f("objTMPButtons", objTMPButtons);
}

void TMPTest::awake() {
    instance = this;
    expose("OnClickTowerActiveDeActive", &TMPTest::OnClickTowerActiveDeActive);
    expose("OnClickEnemyOnAir", &TMPTest::OnClickEnemyOnAir);
    expose("OnClickNextEnemyActive", &TMPTest::OnClickNextEnemyActive);
    expose("OnClickPriviousEnemyActive", &TMPTest::OnClickPriviousEnemyActive);
    expose("OnClickEnemyReleased", &TMPTest::OnClickEnemyReleased);
    expose("OnClickOnAirEnemy", &TMPTest::OnClickOnAirEnemy);
}

void TMPTest::onDestroy() {
    // A newer object may have taken over instance by now; the check keeps this one from clearing
    // it.
    if (instance == this) instance = nullptr;
}

// Test mode decides whether the test objects are visible at all. counter goes back to 0 here,
// whatever value the bound field brought in.
void TMPTest::start() {
    counter = 0;
    bool on = LoadingScene::IS_TEST_MODE_ON;
    if (on && objTMPButtons) objTMPButtons->setActive(true);
    for (auto& o : tmpObjDisplay)
        if (o) o->setActive(on);
    if (Tower) {
        Tower->setActive(on);
        if (on) Tower->setLayer(HeroMovement::LAYER_ENEMIES);
    }
    if (Enemy) Enemy->gameObject()->setActive(on);
}

// Wraps any counter into the list, or gives -1 when it is empty. The remainder of a negative
// number is negative in C++, hence the added n: with 5 entries, -1 becomes 4 and 7 becomes 2.
int TMPTest::indexOf(int c) const {
    int n = static_cast<int>(listEnemy.size());
    if (n == 0) return -1;
    return ((c % n) + n) % n;
}

engine::GameObject* TMPTest::entry(int c) const {
    int i = indexOf(c);
    return i < 0 ? nullptr : listEnemy[static_cast<size_t>(i)].get();
}

// The number shown is one-based, so counter 0 reads "1 : " and the object's name. An empty slot
// leaves the old text.
void TMPTest::showName(int c) {
    engine::GameObject* e = entry(c);
    if (txtName && e) txtName->setText(std::to_string(indexOf(c) + 1) + " : " + e->name);
}

// Uses indexOf and not entry, to tell an empty list, which is passed over silently, from a slot
// whose object is gone, which is logged.
void TMPTest::hideEntry(int c) {
    int i = indexOf(c);
    if (i < 0) return;
    if (engine::GameObject* e = listEnemy[static_cast<size_t>(i)].get())
        e->setActive(false);
    else
        engine::log::error("============ MissingReferenceException ============");
}

void TMPTest::prepare(engine::GameObject* unit, float x, bool release) {
    unit->setActive(true);
    auto p = unit->transform().position();
    // Release always places the unit at x; otherwise it is moved only from beyond 5, and a unit at
    // 5 or less stays where it stands. Height and depth are kept.
    if (release || p.x > 5) unit->transform().setPosition({x, p.y, p.z});
    if (auto* m = unit->getComponent<EnemyMovement>()) {
        m->isAttacking = false;
        if (release) m->isAllies_InOfflineMode = false;  // it fights for the other side
    }
}

void TMPTest::OnClickTowerActiveDeActive() {
    if (Tower) Tower->setActive(!Tower->activeSelf());
}

void TMPTest::OnClickEnemyOnAir() {
    counter += 1;
    if (!Enemy) return;
    engine::GameObject* target = Enemy->gameObject();
    // From 0, the first press floats the body at 1.89 without gravity, the second hides it and the
    // third shows it again with gravity 2. If gravity is already above 0 at the third step, the
    // body is hidden instead.
    int m = ((counter % 3) + 3) % 3;
    if (m == 1) {
        target->setActive(true);
        Enemy->setGravityScale(0);
        auto p = target->transform().position();
        target->transform().setPosition({p.x, 1.89f, p.z});
    } else if (m == 0 && Enemy->gravityScale() <= 0) {
        target->setActive(true);
        Enemy->setGravityScale(2);
    } else {
        target->setActive(false);
    }
}

void TMPTest::OnClickNextEnemyActive() {
    if (listEnemy.empty()) return;
    counter += 1;
    showName(counter);
}

void TMPTest::OnClickPriviousEnemyActive() {
    if (listEnemy.empty()) return;
    counter -= 1;
    // Stepping back from 0 goes to the last entry, so counter does not stay negative here.
    if (counter < 0) counter = static_cast<int>(listEnemy.size()) - 1;
    showName(counter);
}

void TMPTest::NextEnemy() {
    if (listEnemy.empty()) return;
    // The old unit is hidden before counter moves. If the next slot is empty, counter has still
    // advanced and the following call goes on from there.
    hideEntry(counter);
    counter += 1;
    if (engine::GameObject* e = entry(counter)) {
        prepare(e, -7, false);
        showName(counter);
    }
}

void TMPTest::PriviousEnemy() {
    if (listEnemy.empty()) return;
    hideEntry(counter);
    counter -= 1;
    if (counter < 0) counter = static_cast<int>(listEnemy.size()) - 1;
    if (engine::GameObject* e = entry(counter)) {
        prepare(e, -7, false);
        showName(counter);
    }
}

// Sends the current unit to the other side without moving counter. The entry before it is hidden
// first: at counter 0 that is the last one, and in a list of one it is the same unit, which
// prepare then activates again.
void TMPTest::EnemyRelease() {
    if (listEnemy.empty()) return;
    hideEntry(counter - 1);
    if (engine::GameObject* e = entry(counter)) {
        prepare(e, 12, true);
        showName(counter);
    }
}

void TMPTest::Attacked(bool isNext) {
    counterAttacke += 1;
    // Counting from 0, the first call only counts and the second brings the next unit; isNext
    // brings it at once. Either way the count starts again.
    if (counterAttacke > 1 || isNext) {
        counterAttacke = 0;
        NextEnemy();
    }
}
