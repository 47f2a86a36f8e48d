/*
 * Runs the shared life of a zone: waking reports template problems, starting applies the card
 * level, lets the kind add its own start, and then launches the coroutine that ends the zone. The
 * kinds plug in through the virtual methods, and the countdown and the removal stay here. When
 * time is up, the way the zone goes depends on which client runs it and on whether the opponent is
 * still connected.
 */
#include "combat/SpellZone.h"

#include "combat/CombatRules.h"
#include "combat/TemplateProblem.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "net/NetworkObjects.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider2D.h"

void SpellZone::fields(engine::Fields& f) {
    f("enemyType", enemyType);
    f("lifeTime", lifeTime);
}

void SpellZone::awake() {
    PhotonSuperclass::awake();
    // Problems are only logged; the zone still starts and runs.
    for (const std::string& p : templateProblems()) engine::log::error(p);
}

void SpellZone::take(float& field, float sheetValue) {
    if (sheetValue != GloalConstants::MISSING_SHEET_VALUE) field = sheetValue;
}

void SpellZone::start() {
    // Comes before KillSelf, which reads lifeTime as its wait begins, so a lifetime changed here
    // or in onStart still counts.
    applyUpgradeSystem();
    onStart();
    startCoroutine(KillSelf());
}

engine::Coroutine SpellZone::KillSelf() {
    co_await engine::WaitForSeconds(lifeTime);
    // By id: this ends the loop of every zone of the kind.
    if (loopSound() != SOUND::NONE) SoundManager::Stop(loopSound());
    // Set before the removal below, so code that looks at the zone from then on can tell its life
    // is over.
    isEnding = true;
    // While the opponent is connected, the copy that does not run the zone takes neither branch
    // and stays as it is.
    if (isMineUpdated() || (removedWhenOffline() && LoadingScene::IS_OFFLINE_MODE))
        NetworkObjects::Destroy(gameObject());
    else if (!GloalConstants::isOpponentConnected)
        gameObject()->setActive(false);
}

std::vector<std::string> SpellZone::templateProblems() const {
    std::vector<std::string> out;
    auto problem = [&](const std::string& what) { out.push_back(templateProblem(gameObject(), what)); };
    if (gameObject()->tag != zoneTag()) problem(std::string("a zone of this kind is tagged ") + zoneTag());
    if (enemyType != toInt(cardKind())) problem("enemyType must be " + std::to_string(toInt(cardKind())));
    // Written as a negated test so that NaN is reported as well as zero and negative values.
    if (!(lifeTime > 0)) problem("lifeTime must be above 0");
    auto* c = gameObject()->getComponent<engine::Collider2D>();
    if (!c || !c->isTrigger()) problem("a zone needs a trigger collider");
    if (gameObject()->layer() >= HeroMovement::LAYER_ALLIES && gameObject()->layer() <= HeroMovement::LAYER_ENEMIES_LOG)
        problem("a zone on a unit layer would touch no unit");
    return out;
}
