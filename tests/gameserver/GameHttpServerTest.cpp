// The game server on a real socket against hostile clients: a body over the limit, a client that
// trickles and then stops, bytes that are no HTTP at all. Each gets a refusal or is dropped, the
// server keeps serving others, and nothing is stored.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <thread>

#include "ServerFixture.h"
#include "gameserver/GameHttpServer.h"

using namespace gstest;

namespace {

class GameHttp : public ServerTest {
protected:
    std::unique_ptr<gameserver::GameHttpServer> http;
    std::thread serving;
    int port = -1;

    void SetUp() override {
        ServerTest::SetUp();
        gameserver::GameHttpServer::Options o;
        o.port = 0;
        o.maxBodyBytes = 64 * 1024;
        o.readTimeoutSeconds = 1;
        o.threads = 4;
        http = std::make_unique<gameserver::GameHttpServer>(*api, o);
        port = http->bind();
        ASSERT_GT(port, 0);
        serving = std::thread([this] { http->serve(); });
    }
    void TearDown() override {
        http->stop();
        if (serving.joinable()) serving.join();
        http.reset();
        ServerTest::TearDown();
    }
    httplib::Result send(const std::string& path, const std::string& body) {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(5, 0);
        return c.Post(("/" + path).c_str(), body, "application/json");
    }
    bool serves() {
        auto r = send(Country, head().dump());
        return r && r->status == 200 && r->body.find("\"Time\"") != std::string::npos;
    }
    int rawSocket() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        timeval tv{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        return fd;
    }
    static std::string readAll(int fd) {
        std::string out;
        char buf[4096];
        ssize_t n;
        while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<size_t>(n));
        return out;
    }
};

}  // namespace

TEST_F(GameHttp, ABodyOverTheLimitIsRefusedAsJsonAndNotStored) {
    std::string id = newUser();
    auto r = send(Store, storeBody(id, std::string(200 * 1024, 'A')).dump());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
    auto j = Json::parse(r->body, nullptr, false);
    EXPECT_EQ(j.value("Result", ""), "Fail") << r->body;
    EXPECT_NE(j.value("Error", "").find("too large"), std::string::npos) << r->body;
    EXPECT_EQ(rows("copies"), 0);
    EXPECT_TRUE(serves());
}

TEST_F(GameHttp, AClientThatTricklesAndStopsIsDroppedWhileOthersAreServed) {
    std::string id = newUser();
    std::string body = storeBody(id, "slow").dump();
    int fd = rawSocket();
    std::string head = "POST /" + Store + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n\r\n";
    ::send(fd, head.data(), head.size(), 0);
    ::send(fd, body.data(), 10, 0);  // and nothing more
    EXPECT_TRUE(serves());
    auto t0 = std::chrono::steady_clock::now();
    std::string answer = readAll(fd);  // ends when the server drops the connection
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(4));
    EXPECT_EQ(answer.find("200 OK"), std::string::npos) << answer;
    ::close(fd);
    EXPECT_EQ(rows("copies"), 0);
    EXPECT_TRUE(serves());
}

TEST_F(GameHttp, BytesThatAreNoHttpGetARefusalAndTheServerGoesOn) {
    for (std::string junk : {std::string("\x16\x03\x01\x02\x00garbage\r\n\r\n"), std::string(20000, 'x') + "\r\n\r\n",
                             std::string("POST /") + Store + " HTTP/1.1\r\nContent-Length: -5\r\n\r\n"}) {
        int fd = rawSocket();
        ::send(fd, junk.data(), junk.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
        std::string answer = readAll(fd);
        ::close(fd);
        EXPECT_EQ(answer.find("200 OK"), std::string::npos) << answer.substr(0, 200);
    }
    EXPECT_TRUE(serves());
}

TEST_F(GameHttp, AGetIsNoOperation) {
    httplib::Client c("127.0.0.1", port);
    auto r = c.Get(("/" + Country).c_str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    EXPECT_NE(r->body.find("\"Fail\""), std::string::npos) << r->body;
}
