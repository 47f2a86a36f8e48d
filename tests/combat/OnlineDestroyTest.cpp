// A networked object destroyed three times in one frame goes once, on both devices.
#include <gtest/gtest.h>

#include "net/NetworkObjects.h"
#include "net/PhotonSuperclass.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/room/NetworkView.h"
#include "tests/platform_room/RoomTestKit.h"

namespace {

// The fixture puts two room clients and a headless engine in one process, with PhotonSuperclass
// switched to online for the length of each test. Each client gets a spawner that builds the
// object from its template and ties it to the room's view, and a second callback that unties and
// destroys it. The test creates an object on client 0, waits for client 1 to build its copy, then
// calls NetworkObjects::Destroy from both ends and checks what is left after the messages and one
// frame have run.
class OnlineDestroyTest : public roomtest::MemoryRoomFixture {
protected:
    void SetUp() override {
        MemoryRoomFixture::SetUp();
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        PhotonSuperclass::isOffline = false;
    }
    void TearDown() override {
        engine::Engine::reset();  // the objects go before the clients that hold their views
        PhotonSuperclass::isOffline = true;
    }
    // Both clients build their copies from the shipped templates, as the game's room service does.
    static void buildFromTemplates(engine::room::RoomClient& c) {
        c.setSpawner(
            [](engine::room::View& v) {
                engine::Assets::InstantiateOptions o;
                o.position = v.position();
                // The hook binds the view while the object is still being built, not after
                // instantiate returns. An existing NetworkView is reused, so a template that
                // already carries one does not end up with two.
                o.beforeAwake = [&v](engine::GameObject* go) {
                    auto* nv = go->getComponent<engine::room::NetworkView>();
                    if (!nv) nv = go->addComponent<engine::room::NetworkView>();
                    nv->bind(&v);
                };
                return engine::Assets::instantiate(v.templateName(), o) != nullptr;
            },
            [](engine::room::View& v) {
                engine::GameObject* go = v.gameObject;
                // The view may have no object any more, for example when its build failed.
                // Otherwise the view is unbound first, so that the dying object holds no pointer
                // to it.
                if (!go) return;
                if (auto* nv = go->getComponent<engine::room::NetworkView>()) nv->unbind();
                engine::destroy(go);
            });
    }
};

TEST_F(OnlineDestroyTest, ThreeDestroysInOneFrameSendOne) {
    pairInRoom();
    buildFromTemplates(client(0));
    buildFromTemplates(client(1));
    engine::room::View* mine = client(0).instantiate("archerarrowweapon", {1, 2}, {});
    ASSERT_NE(mine, nullptr);
    int id = mine->id();
    ASSERT_TRUE(pumpUntil([&] { return client(1).view(id) != nullptr; }));
    // Refs, not raw pointers, because both are tested again after the objects have gone.
    engine::Ref<engine::GameObject> here = mine->gameObject;
    engine::Ref<engine::GameObject> there = client(1).view(id)->gameObject;
    ASSERT_TRUE(here && there);

    // No frame runs between these calls, so the object is still reachable for the repeats. Only
    // the first call reports true.
    EXPECT_TRUE(NetworkObjects::Destroy(here.get()));
    EXPECT_FALSE(NetworkObjects::Destroy(here.get()));
    EXPECT_FALSE(NetworkObjects::Destroy(here.get()));
    // The peer may not destroy what it does not own.
    EXPECT_FALSE(NetworkObjects::Destroy(there.get()));
    settle();
    engine::Engine::frame(engine::Time::FixedStep);
    EXPECT_FALSE(here);
    EXPECT_FALSE(there);
    EXPECT_EQ(client(1).view(id), nullptr);
    // Neither the repeats nor the peer's refused call may leave a line about a destroy in the
    // server's log; the offending line is printed on failure.
    for (const std::string& l : serverLog) EXPECT_EQ(l.find("destroy"), std::string::npos) << l;
}

}  // namespace
