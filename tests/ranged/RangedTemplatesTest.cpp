// The towers', aiming kinds', flyers' and groups' templates: each carries its kind, builds without
// a template problem, names templates that exist, and fails to load when it leaves a reference
// the kind cannot work without unset.
#include "LaneSandbox.h"
#include "combat/BlastDieArchrerTower.h"
#include "combat/BlastDieCannonTower.h"
#include "combat/BlastEffectWithoutDamage.h"
#include "combat/DeadEffect.h"
#include "ranged/Archer.h"
#include "ranged/ArcherBalloon.h"
#include "ranged/Cannon.h"
#include "ranged/Catapault.h"
#include "ranged/CupidHorde.h"
#include "ranged/Dragon.h"
#include "ranged/DragonRider.h"
#include "ranged/DwarfPit.h"
#include "ranged/FireThrowingBat.h"
#include "ranged/GoupOfAllies.h"
#include "ranged/Hut.h"
#include "ranged/IceMagician.h"
#include "ranged/LongBowman.h"
#include "ranged/Magician.h"
#include "ranged/SeeThrewArcher.h"
#include "ranged/SmallBomberBallon.h"
#include "ranged/TowerArcher.h"
#include "ranged/TowerBomber.h"
#include "ranged/TowerCannon.h"
#include "ranged/TowerHidden.h"
#include "ranged/TowerLaser.h"

namespace {

// Builds objects from the game's templates through engine::Assets and checks the loader from both
// sides. The first test walks a table of templates, builds each one and looks at the component,
// kind, weapon and name that come out. The second reads a template's text, sets one reference to
// null in memory and expects the loader to refuse it with an error that names the place. Both
// tables run under SCOPED_TRACE, so a failure tells which row it belongs to, and covering a new
// kind means adding rows, not code.
class RangedTemplatesTest : public LaneSandbox {};

// Uses EXPECT rather than ASSERT because a function that returns a value cannot hold a fatal
// assertion. It therefore goes on after a failed build and returns null, and it also returns null
// when the object was built but carries no T. Callers that dereference the result have to check it
// first or know that the template builds.
template <class T>
T* build(const std::string& templ) {
    engine::GameObject* go = engine::Assets::instantiate(templ);
    EXPECT_NE(go, nullptr) << engine::Assets::lastError();
    return go ? go->getComponent<T>() : nullptr;
}

// Each row is checked through the EnemyMovement base, so one loop serves all kinds, and only the
// carries check knows the concrete class.
TEST_F(RangedTemplatesTest, EachKindsTemplateCarriesItAndBuildsCleanly) {
    struct Case {
        const char* templ;
        EnemyType kind;
        // The template name is written out here, not read from the unit, so a row has to be
        // changed by hand when a kind gets another death effect.
        const char* dies;  // the death template the unit base creates for the kind, "" for none
        std::function<bool(engine::GameObject*)> carries;
    };
    // Turns a type into a runtime check. The argument is a null pointer that is never
    // dereferenced; only its static type matters. For (Dragon*)nullptr, decltype(tag) is Dragon*,
    // T becomes Dragon, and the returned lambda asks an object for a Dragon component.
    auto is = [](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return [](engine::GameObject* g) { return g->getComponent<T>() != nullptr; };
    };
    const Case cases[] = {
        {"StaticArrowPlacableTower", EnemyType::TOWER_ARROW_PLACABLE, "BlastEffecDieTowerArcher", is((TowerArcher*)nullptr)},
        {"StaticBomberPlacableTower", EnemyType::TOWER_CANNON, "BlastDieCannonTower", is((TowerCannon*)nullptr)},
        {"StaticCastelOpponentOfflineTower", EnemyType::TOWER_CANNON, "BlastDieCannonTowerOffline", is((TowerCannon*)nullptr)},
        {"ArcherAllie", EnemyType::ARCHER, "DeadEffect", is((Archer*)nullptr)},
        {"ArcherBalloon", EnemyType::ARCHER_BALLOON, "DeadEffectAir", is((ArcherBalloon*)nullptr)},
        {"IceMagician", EnemyType::ICE_MEGICIAN, "DeadEffect", is((IceMagician*)nullptr)},
        {"SeeThrewArcher", EnemyType::ARCHER_SEE_THREW, "DeadEffect", is((SeeThrewArcher*)nullptr)},
        {"Magician", EnemyType::MAGICIAN, "DeadEffect", is((Magician*)nullptr)},
        {"SmallBomberBallon", EnemyType::SMALL_BOMBER_BALLOON, "", is((SmallBomberBallon*)nullptr)},
        {"Dragon", EnemyType::DRAGON, "DeadEffectAir", is((Dragon*)nullptr)},
        {"FireThrowingBat", EnemyType::FIRE_THROWING_BAT, "DeadEffectAir", is((FireThrowingBat*)nullptr)},
        {"DragonRider", EnemyType::DRAGON_RIDER, "DeadEffectAir", is((DragonRider*)nullptr)},
        {"Catapault", EnemyType::CATAPAULT, "CatapaultDismental", is((Catapault*)nullptr)},
        {"Cannon", EnemyType::CANNON, "DeadEffect", is((Cannon*)nullptr)},
        {"LongBowman", EnemyType::LONG_BOWMAN, "DeadEffect", is((LongBowman*)nullptr)},
        {"HutDwarf", EnemyType::DWARF_HUT, "BlastEffectHut", is((HutDwarf*)nullptr)},
        {"HutSoldier", EnemyType::HUT_SOLDIER, "BlastEffectHut", is((HutSoldier*)nullptr)},
        {"HutSmallBombBalloon", EnemyType::HUT_SMALL_BOMB_BALLOONS, "BlastEffectHut", is((HutSmallBombBalloon*)nullptr)},
        {"CupidHorde", EnemyType::CUPID_HORDE, "", is((CupidHorde*)nullptr)},
        {"DwarfPit", EnemyType::DWARF_PIT, "", is((DwarfPit*)nullptr)},
        {"TowerBomber", EnemyType::TOWER_BOMBER_PLACABLE, "BlastEffectHut", is((TowerBomber*)nullptr)},
        {"TowerHidden", EnemyType::HIDDEN_TOWER, "BlastEffectHut", is((TowerHidden*)nullptr)},
        {"TowerLaser", EnemyType::LASER_TOWER, "BlastEffectHut", is((TowerLaser*)nullptr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        lines.clear();
        auto* u = build<EnemyMovement>(c.templ);
        // A fatal check, since the lines below dereference u. It ends the whole test, so the rows
        // after a template that fails to build are not tried.
        ASSERT_NE(u, nullptr);
        EXPECT_TRUE(c.carries(u->gameObject()));
        EXPECT_EQ(u->enemyType, c.kind);
        // The streamed front() is evaluated only when the expectation fails, that is, when the
        // list has an entry. On an empty list it would be undefined behaviour.
        EXPECT_TRUE(u->templateProblems().empty()) << u->templateProblems().front();
        EXPECT_TRUE(engine::Assets::templateExists(u->nameOfweapon.name));
        // An empty string starts with its terminating zero, so the rows with "" skip this check.
        if (*c.dies) { EXPECT_TRUE(engine::Assets::templateExists(c.dies)); }
        // An instance is named after its template plus "(Clone)", for example "Dragon(Clone)".
        // Code that looks objects up by name depends on this suffix.
        EXPECT_EQ(u->gameObject()->name, std::string(c.templ) + "(Clone)");
    }
    // The towers never walk on their own, and count as buildings.
    for (const char* t : {"StaticArrowPlacableTower", "StaticBomberPlacableTower", "StaticCastelOpponentOfflineTower",
                          "TowerBomber", "TowerHidden", "TowerLaser"}) {
        // The pointer is used unchecked because these six templates are also rows of the table
        // above, whose fatal check has already shown that they build.
        auto* u = build<EnemyMovement>(t);
        EXPECT_TRUE(u->towerProperties.stopMovement) << t;
        EXPECT_TRUE(props(u)->isPlacableTower) << t;
    }
    // The balloon's own puff is created unbound and must not damage anyone; the bomb does.
    EXPECT_NE(build<BlastEffectWithoutDamage>(build<SmallBomberBallon>("SmallBomberBallon")->nameOfBallonBlast.name), nullptr);
    // A group is not built as an EnemyMovement, so it has no row above. What matters here is that
    // the template it spawns its allies from exists.
    for (const char* g : {"Archers", "FireThrowingBats", "SmallBomberBallons"}) {
        auto* group = build<GoupOfAllies>(g);
        ASSERT_NE(group, nullptr) << g;
        EXPECT_TRUE(engine::Assets::templateExists(group->allietoSpwan.name)) << g;
    }
}

// Works on a copy of the template's text, so the files on disk stay as they are and each row
// starts from an unbroken template with exactly one reference missing.
TEST_F(RangedTemplatesTest, AnUnsetRequiredReferenceIsALoadErrorNamingTemplateAndPath) {
    struct Case {
        const char* templ;
        const char* field;
    };
    // A template appears once for each reference tested, because the loader has to refuse it for
    // any single one, not only when all are missing.
    const Case cases[] = {{"StaticArrowPlacableTower", "tmpObj"},
                          {"StaticArrowPlacableTower", "weaponSpwanerAir"},
                          {"StaticBomberPlacableTower", "weponSpownerTop"},
                          {"StaticBomberPlacableTower", "weponSpownerDown"},
                          {"ArcherAllie", "tmpObj"},
                          {"SmallBomberBallon", "weaponSpwanerBallonBlast"},
                          {"SmallBomberBallon", "nameOfBallonBlast"},
                          {"Archers", "allietoSpwan"},
                          {"DragonRider", "endPos"},
                          {"DragonRider", "laser"},
                          {"DragonRider", "fireStartPoint"},
                          {"DragonRider", "firePoint"},
                          {"Catapault", "particleChakra"},
                          {"Cannon", "weaponSpwaner1"},
                          {"LongBowman", "hitposss1"},
                          {"LongBowman", "longBowomanArrowManager"},
                          {"HutSoldier", "objRedSkin"},
                          {"HutDwarf", "particleSpwan"},
                          {"TowerHidden", "endPos"},
                          {"TowerLaser", "laser"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + "." + c.field);
        std::string json = *engine::Assets::readText(std::string("templates/") + c.templ + ".json");
        // The quotes are part of the search key, so a field is not found inside a longer name.
        // Only the first occurrence in the text is changed.
        std::string key = std::string("\"") + c.field + "\"";
        size_t at = json.find(key);
        // Without this check a renamed or removed field would send npos into the searches below.
        // It also keeps the row from passing without having changed anything.
        ASSERT_NE(at, std::string::npos);
        // Replaces what stands between the colon and the next comma, line break or closing brace.
        // In the text "laser": "@.a", the colon is at 7 and the comma at 14, so the 6 characters
        // from 8 on become " null" and the comma stays. This works only for a value on one line
        // that contains none of those three characters itself.
        json.replace(json.find(':', at) + 1, json.find_first_of(",\n}", json.find(':', at)) - json.find(':', at) - 1, " null");
        std::string file = std::string("templates/") + c.templ + ".json";
        // The file name is passed along only as the label for error messages; the text that is
        // parsed is the changed copy.
        EXPECT_EQ(engine::Assets::instantiateJson(json, file), nullptr);
        EXPECT_NE(engine::Assets::lastError().find(file + ": " + c.templ), std::string::npos) << engine::Assets::lastError();
        // The path between the template name and the field is left open, because the component may
        // sit on a child object. The leading dot makes the match begin at a whole field name. For
        // Archers the message has to contain "templates/Archers.json: Archers" and ".allietoSpwan:
        // required and not set".
        EXPECT_NE(engine::Assets::lastError().find(std::string(".") + c.field + ": required and not set"), std::string::npos)
            << engine::Assets::lastError();
    }
}

}  // namespace
