#pragma once
// The room-service client the game talks to. No global state: several clients may live in one
// process. API calls send at once but change nothing the game could observe through a callback;
// every callback and remote-call handler runs inside service(), on the calling thread.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Value.h"
#include "platform/room/wire/Message.h"
#include "platform/room/RoomListener.h"
#include "platform/room/wire/RoomTypes.h"
#include "platform/room/wire/Transport.h"
#include "platform/room/View.h"

namespace engine::room {

struct ClientSettings {
    std::string host = "127.0.0.1";
    int port = 5055;
    std::string appVersion = "1";
};

// The room as this client knows it.
struct CurrentRoom {
    std::string name;
    int maxPlayers = 0;
    bool open = true;
    bool visible = true;
    engine::ValueMap customProperties;
    std::map<int, Player> players;
    int masterActor = 0;
    int playerCount() const { return static_cast<int>(players.size()); }
};

class RoomClient {
public:
    using TransportFactory = std::function<std::unique_ptr<ClientTransport>()>;
    // Builds the local object of a view (from its template); false when the template is unknown.
    using Spawner = std::function<bool(View&)>;
    using Despawner = std::function<void(View&)>;

    explicit RoomClient(TransportFactory factory = nullptr);
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // Connection.
    bool connect(const ClientSettings& settings, const std::string& userId);
    void disconnect();
    void setDisconnectTimeoutMs(int ms);
    int disconnectTimeoutMs() const { return timeoutMs_; }
    ClientState state() const { return state_; }
    bool isConnected() const;
    bool isConnectedAndReady() const { return state_ == ClientState::ConnectedToMaster || state_ == ClientState::JoinedLobby; }
    const std::string& userId() const { return userId_; }
    // A connection is open or still closing (from connect until the disconnected callback is due).
    bool hasLink() const { return transport_ != nullptr; }

    // Lobby and rooms.
    bool joinLobby();
    bool inLobby() const { return state_ == ClientState::JoinedLobby; }
    bool createRoom(const std::string& name, const RoomOptions& options);
    bool joinRoom(const std::string& name);
    bool joinOrCreateRoom(const std::string& name, const RoomOptions& options);
    bool leaveRoom(bool becomeInactive = false);
    bool reconnectAndRejoin();
    bool inRoom() const { return state_ == ClientState::Joined && room_.has_value(); }
    // None offline and outside a room.
    const CurrentRoom* currentRoom() const { return inRoom() ? &*room_ : nullptr; }
    void setRoomOpen(bool open);
    void setRoomVisible(bool visible);
    // Updates the local copy at once, then broadcasts; null removes a key.
    void setCustomProperties(const engine::ValueMap& props);

    // Players.
    int localActor() const;
    std::vector<Player> players() const;
    bool isMasterClient() const;
    int masterActor() const;

    void addListener(RoomListener* l);
    void removeListener(RoomListener* l);

    // Views.
    void setSpawner(Spawner spawn, Despawner despawn);
    // The templates a peer may create on this client; a peer's creation of any other is dropped
    // with a log line. Until this is called, a peer may create any template.
    void setAllowedTemplates(std::set<std::string> names) { allowed_ = std::move(names); }
    View* registerSceneView(int fixedId);
    void unregisterSceneView(int fixedId);
    // The object of an instantiated view is gone from this device (a scene unload, a local
    // destroy): the view goes too, without a word to the server, so no later object meets its id.
    void forgetView(int id);
    View* instantiate(const std::string& templateName, Vec3 position, Vec3 rotation, int group = 0,
                      engine::ValueArray data = {}, bool takeoverAllowed = false);
    // Owner, or master for a departed owner; anything else is refused here with a log line.
    bool destroy(View* view);
    void destroyPlayerObjects(int actor);
    View* view(int id) const;
    std::vector<View*> views() const;

    // Time.
    double serverTime();
    double roundTripTimeMs() const;
    int serializationRate() const { return sendRate_; }
    void setSerializationRate(int perSecond) { sendRate_ = perSecond > 0 ? perSecond : 10; }
    // The clock offline time and sync pacing read (seconds, monotonic). Steady clock by default.
    void setLocalClock(std::function<double()> seconds) { clock_ = std::move(seconds); }

    void setOfflineMode(bool offline);
    bool offlineMode() const { return offline_; }

    // Held messages wait, in order, until dispatch resumes (around scene loads).
    void pauseDispatch() { paused_ = true; }
    void resumeDispatch() { paused_ = false; }
    bool dispatchPaused() const { return paused_; }

    // Once per frame: reads the network, runs callbacks and handlers, sends due streams.
    void service();
    // A socket that becomes readable when service() has something to read (-1: none), for a loop
    // that drives many clients and waits on all of them at once.
    int waitHandle() const;

    // Tests: drop the link without telling the server, and impair the link.
    void dropConnectionForTest();
    void setImpairment(const Impairment& i);

private:
    friend class View;
    using Task = std::function<void()>;

    double localNow() const;
    void send(const Message& m, uint8_t channel = ChannelReliable);
    void post(Task t) { inbox_.push_back(std::move(t)); }
    template <class F> void each(F f);
    void setState(ClientState s) { state_ = s; }
    void onTransport(TransportEvent& ev);
    void onMessage(const Message& m, uint8_t channel);
    void onJoinResult(const Message& m);
    void onInstantiate(const Message& m);
    void onRpc(const Message& m);
    void onSerialize(const Message& m);
    void linkLost(int gen, DisconnectCause cause);
    void clearRoom(bool callLeft);
    void destroyLocal(int id);
    void sendStreams();
    void dispatchRpc(View& v, const std::string& method, const engine::ValueArray& args, const MessageInfo& info);
    bool sendJoin(MsgType type, const std::string& name, const RoomOptions* options);
    View* addView(int id, bool scene);
    int nextViewId();

    TransportFactory factory_;
    std::unique_ptr<ClientTransport> transport_;
    std::vector<RoomListener*> listeners_;
    std::deque<Task> inbox_;
    std::vector<TransportEvent> events_;
    std::function<double()> clock_;
    Spawner spawn_;
    Despawner despawn_;
    std::optional<std::set<std::string>> allowed_;

    ClientSettings settings_;
    std::string userId_;
    ClientState state_ = ClientState::PeerCreated;
    DisconnectCause pendingCause_ = DisconnectCause::None;
    double disconnectStarted_ = 0;
    int timeoutMs_ = 10000;
    bool offline_ = false;
    bool paused_ = false;
    bool welcomed_ = false;
    bool rejoinPending_ = false;
    bool watchdogFired_ = false;
    int linkGen_ = 0;

    std::optional<CurrentRoom> room_;
    int actor_ = 0;
    int nextView_ = 1;
    int offlineNextId_ = ViewIdsPerActor + 1;
    std::string lastRoom_, rejoinToken_;
    std::map<int, std::unique_ptr<View>> views_;

    // Server time: offset from the local clock, never stepping back.
    bool haveTime_ = false;
    double offset_ = 0;
    double bestRtt_ = 1e9;
    double lastServerTime_ = 0;
    double lastSync_ = -1e9;
    int syncBurst_ = 0;
    int sendRate_ = 10;
    double lastSend_ = -1e9;
};

}  // namespace engine::room
