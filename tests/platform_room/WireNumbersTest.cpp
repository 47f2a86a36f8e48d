// What a peer sends is checked at this client's edge before any of it is built or called: a
// creation, a stream update or a remote call that carries a NaN or an infinity is dropped with one
// log line naming the sender and the field, and a creation of a template this client does not
// allow is dropped the same way.
#include <limits>

#include "RoomTestKit.h"

using namespace roomtest;

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// Sends whatever it is given; reads every value as it arrives.
struct RawStream : Observed {
    Value next;
    std::vector<Value> received;
    void serialize(SerializeStream& s, const MessageInfo&) override {
        if (s.isWriting()) s.sendNext(next);
        else received.push_back(s.receiveNext());
    }
};

class WireNumbers : public MemoryRoomFixture {
protected:
    std::vector<std::string> lines;
    std::vector<std::string> built;  // the honest client's spawns, by template
    int logId = 0;

    void SetUp() override {
        MemoryRoomFixture::SetUp();
        logId = engine::log::addListener([this](engine::LogLevel, const std::string& l) { lines.push_back(l); });
        pairInRoom();
        // Client 0 (actor 1) is the hostile peer; client 1 (actor 2) builds what it is sent.
        honest().setSpawner([this](View& v) { built.push_back(v.templateName()); return true; }, nullptr);
    }
    void TearDown() override { engine::log::removeListener(logId); }
    RoomClient& hostile() { return client(0); }
    RoomClient& honest() { return client(1); }
    int linesWith(const std::string& a, const std::string& b = "") const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        }));
    }
};

TEST_F(WireNumbers, ACreationWithANumberThatIsNotFiniteIsDroppedWithOneLineNamingTheField) {
    struct Case {
        engine::Vec3 pos, rot;
        ValueArray data;
        std::string field;
    };
    const Case cases[] = {
        {{NaN, 0, 0}, {}, {}, "pos.x"},
        {{0, 0, -Inf}, {}, {}, "pos.z"},
        {{1, 2, 0}, {0, 0, NaN}, {}, "rot.z"},
        {{1, 2, 0}, {Inf, 0, 0}, {}, "rot.x"},
        {{1, 2, 0}, {}, {Value(0.5f), Value(double(Inf))}, "data[1]"},
        {{1, 2, 0}, {}, {Value(ValueArray{Value(engine::Vec2{0, NaN})})}, "data[0][0].y"},
        {{1, 2, 0}, {}, {Value(ValueMap{{"speed", Value(NaN)}})}, "data[0].speed"},
    };
    for (const Case& c : cases) {
        lines.clear();
        View* v = hostile().instantiate("Unit", c.pos, c.rot, 0, c.data);
        settle();
        EXPECT_EQ(honest().view(v->id()), nullptr) << c.field;
        EXPECT_EQ(linesWith("dropped Instantiate of view " + std::to_string(v->id()) + " from actor 1: " + c.field +
                            " is not a finite number"),
                  1)
            << ::testing::PrintToString(lines);
    }
    EXPECT_TRUE(built.empty());
    // A good creation from the same peer still comes through.
    View* good = hostile().instantiate("Unit", {1, 2, 0}, {0, 0, 90}, 0, {Value(0.5f), Value(1.0)});
    settle();
    ASSERT_NE(honest().view(good->id()), nullptr);
    EXPECT_EQ(honest().view(good->id())->position(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(built, std::vector<std::string>{"Unit"});
}

TEST_F(WireNumbers, OnlyAllowedTemplatesArePeersToCreate) {
    honest().setAllowedTemplates({"Unit", "Arrow"});
    View* menu = hostile().instantiate("Menu", {}, {});
    View* odd = hostile().instantiate("x\nroom: forged", {}, {});
    View* arrow = hostile().instantiate("Arrow", {}, {});
    settle();
    EXPECT_EQ(honest().view(menu->id()), nullptr);
    EXPECT_EQ(honest().view(odd->id()), nullptr);
    EXPECT_NE(honest().view(arrow->id()), nullptr);
    EXPECT_EQ(built, std::vector<std::string>{"Arrow"});
    EXPECT_EQ(linesWith("dropped Instantiate of view " + std::to_string(menu->id()) + " from actor 1: template Menu is not one"), 1);
    EXPECT_EQ(linesWith("template x?room: forged is not one"), 1) << ::testing::PrintToString(lines);
    for (const std::string& l : lines) EXPECT_EQ(l.find('\n'), std::string::npos) << l;
    EXPECT_EQ(honest().views().size(), 1u) << "nothing is kept of a refused creation";
}

TEST_F(WireNumbers, ARemoteCallWithAnArgumentThatIsNotFiniteIsDropped) {
    CallTarget target;
    honest().registerSceneView(7)->addRpcTable(&target.table);
    View* v = hostile().registerSceneView(7);
    for (Value bad : {Value(NaN), Value(-Inf), Value(double(NaN))}) {
        lines.clear();
        v->rpc("Damage", RpcTarget::Others, {bad});
        settle();
        EXPECT_EQ(linesWith("dropped remote call Damage on view 7 from actor 1: args[0] is not a finite number"), 1)
            << ::testing::PrintToString(lines);
    }
    v->rpc("Spawn", RpcTarget::Others, {Value(int32_t(3)), Value(int64_t(4)), Value(double(Inf))});
    settle();
    EXPECT_EQ(linesWith("Spawn on view 7 from actor 1: args[2] is not a finite number"), 1);
    EXPECT_TRUE(target.calls.empty()) << ::testing::PrintToString(target.calls);
    v->rpc("Damage", RpcTarget::Others, {Value(12.5f)});
    settle();
    EXPECT_EQ(target.calls, std::vector<std::string>{"Damage 12.5f"});
}

TEST_F(WireNumbers, AStreamUpdateWithANumberThatIsNotFiniteIsDroppedAndTheNextGoodOneTaken) {
    RawStream sender, copy;
    View* mine = hostile().instantiate("Unit", {}, {});
    mine->syncMode = SyncMode::Unreliable;
    mine->addObserved(&sender);
    settle();
    View* theirs = honest().view(mine->id());
    ASSERT_NE(theirs, nullptr);
    theirs->addObserved(&copy);
    sender.next = Value(engine::Vec3{1, Inf, 0});
    pump(300);  // three updates at the default rate
    EXPECT_TRUE(copy.received.empty());
    int dropped = linesWith("dropped Serialize of view " + std::to_string(mine->id()) + " from actor 1: data[0].y is not a finite number");
    EXPECT_GE(dropped, 2);
    sender.next = Value(engine::Vec3{1, 2, 0});
    pump(150);
    ASSERT_FALSE(copy.received.empty());
    EXPECT_EQ(copy.received.back().asVec3(), (engine::Vec3{1, 2, 0}));
}

}  // namespace
