// The built kolvane-room-server: random and truncated datagrams first, then the whole scenario,
// then a clean stop on SIGTERM.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "EnetScenario.h"
#include "ServerProcess.h"

using namespace roomtest;

TEST(RoomServerProcess, SurvivesGarbageThenPlaysTheScenarioAndStopsCleanly) {
    engine::log::setStderr(false);
    // The destructor stops the child, so it does not outlive a test that an ASSERT ends early.
    ServerProcess proc;
    ASSERT_GT(proc.port, 0) << "the server printed no port";

    // Raw UDP noise straight at the ENet socket.
    int sock = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(proc.port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // A fixed seed, so every run sends the same noise.
    std::mt19937 rng(42);
    for (int i = 0; i < 3000; ++i) {
        // Sizes run from 0 to 1499 bytes, so empty datagrams are among them.
        std::vector<uint8_t> d(rng() % 1500);
        for (auto& b : d) b = static_cast<uint8_t>(rng());
        sendto(sock, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    close(sock);

    // Well-framed ENet packets with random and truncated protocol messages.
    {
        auto raw = makeEnetClient();
        ASSERT_TRUE(raw->connect("127.0.0.1", proc.port));
        std::vector<TransportEvent> evs;
        bool up = false;
        // This server runs in real time, so the wait sleeps: 2000 polls of 1 ms, about two seconds
        // at least before giving up.
        for (int i = 0; i < 2000 && !up; ++i) {
            raw->poll(evs);
            for (auto& e : evs) up |= e.type == TransportEvent::Type::Connected;
            usleep(1000);
        }
        ASSERT_TRUE(up);
        // A valid greeting goes first, so the broken messages come from a client that has
        // introduced itself.
        Message hello(MsgType::Hello);
        hello.set("proto", int32_t(ProtocolVersion)).set("app", "1").set("user", "noise");
        raw->send(ChannelReliable, encodeMessage(hello));
        auto good = encodeMessage(Message(MsgType::Instantiate).set("view", int32_t(1001)).set("tpl", "Hero")
                                      .set("data", ValueArray{Value(1.0f), Value("x")}));
        // Sends every proper prefix, from no bytes up to all but the last one; the complete
        // message is never sent.
        for (size_t n = 0; n < good.size(); ++n) raw->send(ChannelReliable, std::vector<uint8_t>(good.begin(), good.begin() + n));
        for (int i = 0; i < 200; ++i) {
            std::vector<uint8_t> d(1 + rng() % 300);
            for (auto& b : d) b = static_cast<uint8_t>(rng());
            // Alternates between channels 0 and 1.
            raw->send(static_cast<uint8_t>(i % 2), d);
        }
        // Keeps polling for some 200 ms so that queued packets can go out before the client is
        // destroyed at the end of the block.
        for (int i = 0; i < 200; ++i) {
            raw->poll(evs);
            usleep(1000);
        }
    }
    ASSERT_TRUE(proc.alive());

    // The scenario plays against the same process that took the noise, so damage that did not
    // crash it can still show here.
    EnetPair pair;
    pair.run(proc.port);
    EXPECT_TRUE(proc.alive());
    // stop() gives -1 when a signal ended the process or it had to be killed, so 0 means that it
    // exited by itself after SIGTERM.
    EXPECT_EQ(proc.stop(), 0);
}
