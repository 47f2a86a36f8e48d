// A hostile peer in an online battle (two clients of one room, in memory, one process; the honest
// one builds what it is sent from the shipped templates, as the game does): it may create only the
// battle's networked templates, and only at finite places. Anything else is refused with one log
// line, the honest client plays on, and nothing it owns changes.
#include <nlohmann/json.hpp>

#include <limits>

#include "LaneSandbox.h"
#include "core/UnitCatalogue.h"
#include "net/NetworkTemplates.h"
#include "tests/platform_room/RoomTestKit.h"

namespace {

using engine::Value;
using engine::Vec3;

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

struct TwoClients : roomtest::MemoryRoomFixture {
    void TestBody() override {}
    using MemoryRoomFixture::client;
    using MemoryRoomFixture::pairInRoom;
    using MemoryRoomFixture::SetUp;
    using MemoryRoomFixture::settle;
};

class HostileCreationTest : public LaneSandbox {
protected:
    TwoClients room;
    EnemyMovement* own = nullptr;  // the honest side's crown tower

    engine::room::RoomClient& hostile() { return room.client(0); }
    engine::room::RoomClient& honest() { return room.client(1); }

    void SetUp() override {
        LaneSandbox::SetUp();
        room.SetUp();
        room.pairInRoom();
        honest().setSpawner(
            [](engine::room::View& v) {
                engine::Assets::InstantiateOptions o;
                o.position = v.position();
                o.eulerAngles = v.rotation();
                o.beforeAwake = [&v](engine::GameObject* go) {
                    auto* nv = go->getComponent<engine::room::NetworkView>();
                    if (!nv) nv = go->addComponent<engine::room::NetworkView>();
                    nv->bind(&v);
                };
                return engine::Assets::instantiate(v.templateName(), o) != nullptr;
            },
            [](engine::room::View& v) {
                if (v.gameObject) engine::destroy(v.gameObject);
            });
        NetworkTemplates::AllowOn(honest());
        LoadingScene::IS_OFFLINE_MODE = false;
        PhotonSuperclass::isOffline = false;
        GloalConstants::isOpponentConnected = true;
        engine::room::View* v = honest().instantiate("StaticArrowPlacableTower", {-8, TOWER_Y, 0}, {});
        ASSERT_TRUE(v && v->gameObject);
        own = v->gameObject->getComponent<EnemyMovement>();
        room.settle();
        frames(5);
    }
    void TearDown() override {
        engine::Engine::reset();  // the objects go before the clients that hold their views
        PhotonSuperclass::isOffline = true;
        LaneSandbox::TearDown();
    }
    int linesWith(const std::string& a, const std::string& b) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        }));
    }
    // The peer creates the template (nothing is built on its own side) and the honest client plays on.
    int sendFromPeer(const std::string& templ, Vec3 pos, Vec3 rot = {}, engine::ValueArray data = {}) {
        engine::room::View* v = hostile().instantiate(templ, pos, rot, 0, std::move(data));
        room.settle();
        frames(30);
        return v->id();
    }
    static size_t liveObjects() {
        size_t n = 0;
        for (auto* g : engine::GameObject::all()) n += !g->isDestroying();
        return n;
    }
};

TEST_F(HostileCreationTest, ACreationAtAPlaceThatIsNotFiniteIsRefusedAndTheHonestClientPlaysOn) {
    struct Case {
        const char* templ;
        Vec3 pos, rot;
        engine::ValueArray data;
        const char* field;
    };
    const Case cases[] = {
        {"SmallSoldier", {NaN, 0, 0}, {}, {Value(0.5f)}, "pos.x"},
        {"Hero", {4, Inf, 0}, {}, {}, "pos.y"},
        {"SmallSoldier", {4, 0, 0}, {0, 0, NaN}, {Value(0.5f)}, "rot.z"},
        {"StaticArrowPlacableTower", {8, TOWER_Y, 0}, {0, -Inf, 0}, {}, "rot.y"},
        {"SmallSoldier", {4, 0, 0}, {}, {Value(NaN), Value(0.0)}, "data[0]"},
        {"WeaponArrowHero", {4, 1, 0}, {}, {Value(10.0f), Value(0.0f), Value(Inf), Value(1.0f)}, "data[2]"},
    };
    Vec3 ownAt = own->transform().position();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " " + c.field);
        lines.clear();
        size_t before = liveObjects();
        int copies = made(c.templ);
        int id = sendFromPeer(c.templ, c.pos, c.rot, c.data);
        EXPECT_EQ(honest().view(id), nullptr);
        EXPECT_EQ(made(c.templ), copies);
        EXPECT_EQ(liveObjects(), before);
        EXPECT_EQ(linesWith("dropped Instantiate of view " + std::to_string(id) + " from actor 1: ",
                            std::string(c.field) + " is not a finite number"),
                  1)
            << ::testing::PrintToString(lines);
    }
    EXPECT_EQ(own->transform().position(), ownAt);
    EXPECT_EQ(props(own)->health, props(own)->maxHealth);
    // A good unit from the same peer is built as ever.
    int id = sendFromPeer("SmallSoldier", {4, 0, 0}, {}, {Value(0.0f)});
    ASSERT_NE(honest().view(id), nullptr);
    EXPECT_EQ(made("SmallSoldier"), 1);
}

TEST_F(HostileCreationTest, APeerCreatesOnlyTheBattlesNetworkedTemplates) {
    Vec3 ownAt = own->transform().position();
    SoundManager* sounds = engine::GameObject::findObjectOfType<SoundManager>();
    // Menus, the sound manager, the tutorial's offline opponent and a test tower are all in the
    // asset tree, but none is a thing a side can create in a match.
    for (const char* templ : {"Message", "MenuRateUs", "CardEnemySelected", "SoundManager", "SwordManKinght", "TestCrownTower",
                              "SpwanEffect"}) {
        SCOPED_TRACE(templ);
        lines.clear();
        size_t before = liveObjects();
        int id = sendFromPeer(templ, {0, 0, 0});
        EXPECT_EQ(honest().view(id), nullptr);
        EXPECT_EQ(liveObjects(), before);
        EXPECT_EQ(linesWith("dropped Instantiate of view " + std::to_string(id) + " from actor 1: ",
                            std::string("template ") + templ + " is not one a peer may create"),
                  1)
            << ::testing::PrintToString(lines);
    }
    EXPECT_EQ(engine::GameObject::findObjectOfType<SoundManager>(), sounds);
    EXPECT_EQ(own->transform().position(), ownAt);
    EXPECT_EQ(props(own)->health, props(own)->maxHealth);
}

TEST_F(HostileCreationTest, TheListHoldsEveryNetworkedTemplateTheBattleCanCreate) {
    const std::set<std::string>& allowed = NetworkTemplates::Battle();
    for (int k = 0; k < ENEMY_TYPE_COUNT; ++k)
        if (const char* t = UnitCatalogue::find(toEnemyType(k)).templateName) { EXPECT_TRUE(allowed.count(t)) << t; }
    // The battle's own creations, the cards' spells of the battle scene and what units make in turn.
    for (const char* t : {"Hero", "StaticArrowPlacableTower", "StaticBomberPlacableTower", "StaticCastelOpponentOfflineTower",
                          "WeaponArrowHero", "WeaponArrowTower", "ArrowShowerSpell", "FirePitSpell", "MissileSpell",
                          "WeaponDropFirePitBottel", "BlastMothrerDwarfEntry", "BlastEffectHut", "DeadEffect",
                          "DeadEffectAir", "CatapaultDismental", "BlastDieCannonTowerOffline",
                          "WeaponLongBowmanArcherArrowForDamage", "ArcherAllie"})
        EXPECT_TRUE(allowed.count(t)) << t;
    // Every networked template of the asset tree is on it, but for the test buildings and a bomb
    // nothing creates: a new one the battle cannot reach is caught here before a match drops it.
    const std::set<std::string> unreached = {"TestCastle", "TestCrownTower", "WeaponBombSmallBomberBallon",
                                             "BlastSmallBomberBallon"};
    for (const std::string& file : engine::Assets::list("templates", ".json")) {
        std::string name = file.substr(file.rfind('/') + 1);
        name = name.substr(0, name.size() - 5);
        auto text = engine::Assets::readText("templates/" + name + ".json");
        ASSERT_TRUE(text) << name;
        bool networked = false;
        for (const auto& c : nlohmann::json::parse(*text).value("components", nlohmann::json::array()))
            networked = networked || c.value("component", "") == "NetworkView";
        EXPECT_EQ(allowed.count(name) == 1, networked && !unreached.count(name)) << name;
    }
}

}  // namespace
