/*
 * Runs the client's side of a networked room: the link to the server, membership, the views of
 * shared objects, their remote calls and their streams. service() must be called regularly, as it
 * polls the transport, runs the queued tasks, sends time requests and streams, and flushes.
 * onTransport() answers the handshake and time replies at once and queues other messages for
 * onMessage(), so listeners hear of them from the queue. linkGen_ numbers the links, which lets
 * tasks left over from an older one be recognised and dropped. In offline mode the same calls work
 * on local objects without a server.
 */
#include "platform/room/RoomClient.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/room/FiniteCheck.h"
#include "platform/room/wire/EnetTransport.h"

namespace engine::room {

using engine::Value;
using engine::ValueArray;
using engine::ValueMap;
using Kind = Value::Kind;

namespace {
void warn(const std::string& s) { engine::log::warning("room: " + s); }

// Numbers widen between int32 and int64 and between float and double; nothing else converts.
bool widen(const Value& in, Kind want, Value& out) {
    Kind k = in.kind();
    // A wanted kind of Null accepts a value of whatever kind, unchanged.
    if (k == want || want == Kind::Null) { out = in; return true; }
    if (want == Kind::Long && k == Kind::Int) { out = Value(int64_t(in.asInt())); return true; }
    // A Long becomes an Int only when it fits: 3000000000 is refused, not cut down.
    if (want == Kind::Int && k == Kind::Long && in.asLong() >= INT32_MIN && in.asLong() <= INT32_MAX) {
        out = Value(int32_t(in.asLong()));
        return true;
    }
    if (want == Kind::Double && k == Kind::Float) { out = Value(double(in.asFloat())); return true; }
    if (want == Kind::Float && k == Kind::Double) {
        // A finite double past the float range is no float (and converting it is undefined).
        double d = in.asDouble();
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = Value(float(d));
        return true;
    }
    return false;
}
}  // namespace

RoomClient::RoomClient(TransportFactory factory) : factory_(std::move(factory)) {
    if (!factory_) factory_ = [] { return makeEnetClient(); };
    // Local time counts seconds from construction on a steady clock, so a change of the system's
    // date does not move it.
    auto start = std::chrono::steady_clock::now();
    clock_ = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

RoomClient::~RoomClient() {
    if (transport_) transport_->disconnect();
}

double RoomClient::localNow() const { return clock_(); }

template <class F>
void RoomClient::each(F f) {
    // The copy lets a listener add or remove listeners from inside its callback. One removed
    // before its turn is skipped, and one added hears only the next event.
    auto copy = listeners_;
    for (RoomListener* l : copy)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

void RoomClient::addListener(RoomListener* l) {
    // Adding a listener twice has no effect, so an event reaches it once.
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void RoomClient::removeListener(RoomListener* l) { listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end()); }

void RoomClient::send(const Message& m, uint8_t channel) {
    // Without a transport the message is dropped silently.
    if (transport_) transport_->send(channel, encodeMessage(m));
}

bool RoomClient::isConnected() const {
    switch (state_) {
        case ClientState::ConnectedToMaster:
        case ClientState::JoiningLobby:
        case ClientState::JoinedLobby:
        case ClientState::Joining:
        case ClientState::Joined:
        // The state alone is not enough: setOfflineMode() drops the transport at once, while the
        // state changes only when the queued linkLost() runs.
        case ClientState::Leaving: return transport_ != nullptr;
        default: return false;
    }
}

// ---- connection

bool RoomClient::connect(const ClientSettings& settings, const std::string& userId) {
    offline_ = false;
    settings_ = settings;
    userId_ = userId;
    if (transport_) transport_->reset();
    transport_ = factory_();
    // From here on, queued events that carry the old number are stale, so the end of the previous
    // link cannot tear down the new one.
    ++linkGen_;
    welcomed_ = false;
    watchdogFired_ = false;
    pendingCause_ = DisconnectCause::None;
    syncBurst_ = 0;
    transport_->setTimeoutMs(timeoutMs_);
    setState(ClientState::Connecting);
    if (!transport_->connect(settings.host, settings.port)) {
        int gen = linkGen_;
        // A failure is reported twice: by the false returned here, and by onDisconnected later.
        // The queue keeps that callback from running inside connect().
        post([this, gen] { linkLost(gen, DisconnectCause::ConnectFailed); });
        return false;
    }
    return true;
}

void RoomClient::disconnect() {
    // A second call while the first is still under way must not restart the one-second wait that
    // service() measures from disconnectStarted_.
    if (!transport_ || state_ == ClientState::Disconnecting) return;
    setState(ClientState::Disconnecting);
    // Kept for the transport's Disconnected event, which would otherwise be reported as a lost or
    // failed connection.
    pendingCause_ = DisconnectCause::ClientRequest;
    disconnectStarted_ = localNow();
    transport_->disconnect();
}

void RoomClient::setDisconnectTimeoutMs(int ms) {
    // The range is 1 to 60 seconds: 500 becomes 1000.
    timeoutMs_ = std::clamp(ms, 1000, 60000);
    if (!transport_) return;
    transport_->setTimeoutMs(timeoutMs_);
    // Before the welcome no message is needed, since Hello carries the timeout.
    if (welcomed_) send(Message(MsgType::SetTimeout).set("ms", int32_t(timeoutMs_)));
}

void RoomClient::dropConnectionForTest() {
    if (!transport_) return;
    transport_->reset();
    int gen = linkGen_;
    // The loss takes the same queued path as a real one, so listeners see the same callbacks in
    // the same order.
    post([this, gen] { linkLost(gen, DisconnectCause::ConnectionLost); });
}

void RoomClient::setImpairment(const Impairment& i) {
    if (transport_) transport_->setImpairment(i);
}

void RoomClient::setOfflineMode(bool offline) {
    if (offline == offline_) return;
    offline_ = offline;
    // Leaving offline mode only clears the flag; a new link needs connect().
    if (!offline || !transport_) return;
    // Going offline ends the connection; its disconnected callback still comes, once, later.
    DisconnectCause cause = state_ == ClientState::Disconnecting ? DisconnectCause::ClientRequest : DisconnectCause::OfflineMode;
    transport_->disconnect();
    // Flushed here because service() can no longer pump this transport once it is released.
    transport_->flush();
    transport_.reset();
    int gen = linkGen_;
    post([this, gen, cause] { linkLost(gen, cause); });
}

void RoomClient::linkLost(int gen, DisconnectCause cause) {
    // Several causes can be queued for one link, such as the watchdog and a late Disconnected
    // event. The first to run raises the number, so the others return here and onDisconnected
    // comes once per link.
    if (gen != linkGen_) return;
    ++linkGen_;  // later events of this link are stale
    transport_.reset();
    welcomed_ = false;
    rejoinPending_ = false;
    bool wasInRoom = room_.has_value();
    // The state is set before the callbacks, so a listener may call reconnectAndRejoin() from
    // onDisconnected. The room's name and token are kept for that. When there was a room,
    // onLeftRoom comes before onDisconnected.
    setState(ClientState::Disconnected);
    if (wasInRoom) clearRoom(true);
    engine::log::info(std::string("room: disconnected (") + disconnectCauseName(cause) + ")");
    each([&](RoomListener& l) { l.onDisconnected(cause); });
}

// ---- lobby and rooms

bool RoomClient::joinLobby() {
    if (!isConnectedAndReady()) return false;
    // LobbyJoined is accepted only in this state, and room lists only in this state or
    // JoinedLobby.
    setState(ClientState::JoiningLobby);
    send(Message(MsgType::JoinLobby));
    return true;
}

// Common path of the create and join calls. True means only that the request went out; the outcome
// comes later through onJoinResult(), as onJoinedRoom or one of the failure callbacks.
bool RoomClient::sendJoin(MsgType type, const std::string& name, const RoomOptions* options) {
    if (!isConnectedAndReady()) {
        warn(std::string(msgTypeName(type)) + " needs a connection to the master, state " + clientStateName(state_));
        return false;
    }
    setState(ClientState::Joining);
    Message m(type);
    m.set("name", name);
    if (options) m.set("opts", options->toValue());
    send(m);
    return true;
}

bool RoomClient::createRoom(const std::string& name, const RoomOptions& o) { return sendJoin(MsgType::CreateRoom, name, &o); }
bool RoomClient::joinRoom(const std::string& name) { return sendJoin(MsgType::JoinRoom, name, nullptr); }
bool RoomClient::joinOrCreateRoom(const std::string& name, const RoomOptions& o) { return sendJoin(MsgType::JoinOrCreateRoom, name, &o); }

bool RoomClient::leaveRoom(bool becomeInactive) {
    if (!inRoom()) return false;
    // Leaving for good forgets the room's name, which makes reconnectAndRejoin() refuse. The room
    // itself stays until the server's LeftRoom arrives.
    if (!becomeInactive) lastRoom_.clear();
    setState(ClientState::Leaving);
    send(Message(MsgType::LeaveRoom).set("inactive", becomeInactive));
    return true;
}

bool RoomClient::reconnectAndRejoin() {
    if (lastRoom_.empty() || rejoinToken_.empty()) return false;
    if (state_ != ClientState::Disconnected && state_ != ClientState::PeerCreated) return false;
    if (!connect(settings_, userId_)) return false;
    // Read when Welcome is handled, which happens in a later service() call, so setting it after
    // connect() is early enough. The rejoin request is sent from there.
    rejoinPending_ = true;
    return true;
}

void RoomClient::setRoomOpen(bool open) {
    if (!inRoom()) return;
    // The local copy changes at once, without waiting for the server. The message carries just
    // this flag, and a FlagsChanged that lacks a flag leaves that one as it is.
    room_->open = open;
    send(Message(MsgType::SetFlags).set("open", open));
}

void RoomClient::setRoomVisible(bool visible) {
    if (!inRoom()) return;
    room_->visible = visible;
    send(Message(MsgType::SetFlags).set("visible", visible));
}

void RoomClient::setCustomProperties(const ValueMap& props) {
    if (!inRoom()) {
        warn("room properties not set: this client is in no room");
        return;
    }
    for (auto& [k, v] : props) {
        // A null value deletes its key: {"map": null, "round": 2} removes "map" and sets "round".
        // The change shows here at once, but onRoomPropertiesChanged is called only when a
        // PropsChanged message arrives.
        if (v.isNull()) room_->customProperties.erase(k);
        else room_->customProperties[k] = v;
    }
    send(Message(MsgType::SetProps).set("props", props));
}

int RoomClient::localActor() const {
    // Offline play acts as a room of one: the local player is actor 1, the sole entry of players()
    // and the master.
    if (offline_) return 1;
    return inRoom() ? actor_ : 0;
}

std::vector<Player> RoomClient::players() const {
    std::vector<Player> out;
    if (offline_) return {Player{1, userId_, false}};
    if (room_)
        for (auto& [a, p] : room_->players) out.push_back(p);
    return out;
}

bool RoomClient::isMasterClient() const {
    if (offline_) return true;
    return inRoom() && room_->masterActor == actor_;
}

int RoomClient::masterActor() const {
    if (offline_) return 1;
    return inRoom() ? room_->masterActor : 0;
}

// ---- views

void RoomClient::setSpawner(Spawner spawn, Despawner despawn) {
    // The spawner builds the object for a filled-in view and returns false when it could not; the
    // despawner removes that object. Either may be empty, and then views live without objects.
    spawn_ = std::move(spawn);
    despawn_ = std::move(despawn);
}

View* RoomClient::addView(int id, bool scene) {
    auto v = std::make_unique<View>();
    v->client_ = this;
    v->id_ = id;
    v->scene_ = scene;
    View* raw = v.get();
    // The map owns the view, and the raw pointer is good until the entry is erased. An id already
    // present would have its view freed here, so callers must pass a free one.
    views_[id] = std::move(v);
    return raw;
}

View* RoomClient::registerSceneView(int fixedId) {
    // Scene ids stay below ViewIdsPerActor because an actor's own ids start at its number times
    // that value. With 1000 ids per actor, scenes have 1 to 999 and actor 2 has 2001 to 2999, so
    // they cannot collide.
    if (fixedId <= 0 || fixedId >= ViewIdsPerActor) {
        warn("scene view id " + std::to_string(fixedId) + " out of range");
        return nullptr;
    }
    if (auto it = views_.find(fixedId); it != views_.end()) {
        // A reloaded scene takes the id over from the old one.
        it->second->tables_.clear();
        it->second->observed_.clear();
        // Only the receiving count restarts. sendSeq_ goes on, because receivers drop numbers that
        // are not above the last one they took.
        it->second->recvSeq_ = 0;
        return it->second.get();
    }
    return addView(fixedId, true);
}

void RoomClient::unregisterSceneView(int fixedId) {
    auto it = views_.find(fixedId);
    if (it != views_.end() && it->second->scene_) views_.erase(it);
}

void RoomClient::forgetView(int id) {
    auto it = views_.find(id);
    // A view still bound to an object is kept. After destroyLocal() the id is no longer in the
    // map, so the call from NetworkView::onDestroy() then does nothing.
    if (it != views_.end() && !it->second->scene_ && !it->second->gameObject) views_.erase(it);
}

View* RoomClient::view(int id) const {
    auto it = views_.find(id);
    return it == views_.end() ? nullptr : it->second.get();
}

std::vector<View*> RoomClient::views() const {
    std::vector<View*> out;
    for (auto& [id, v] : views_) out.push_back(v.get());
    return out;
}

int RoomClient::nextViewId() {
    for (int tries = 0; tries < ViewIdsPerActor - 1; ++tries) {
        int id = actor_ * ViewIdsPerActor + nextView_;
        // Cycles through 1 to ViewIdsPerActor - 1, never 0. With 1000 ids per actor, actor 2 at
        // 999 gets 2999 and goes on with 2001. Ids still in use are skipped, and 0 is returned
        // once a full round finds none free.
        nextView_ = nextView_ % (ViewIdsPerActor - 1) + 1;
        if (!views_.count(id)) return id;
    }
    return 0;
}

View* RoomClient::instantiate(const std::string& templateName, Vec3 position, Vec3 rotation, int group, ValueArray data,
                              bool takeoverAllowed) {
    bool networked = !offline_ && inRoom();
    if (!offline_ && !networked) warn("instantiate of " + templateName + " outside a room: created on this device only");
    int id;
    if (networked) {
        id = nextViewId();
        if (!id) {
            warn("no free view id for " + templateName);
            return nullptr;
        }
    } else {
        // Local ids skip multiples of ViewIdsPerActor, as networked ones do, and ids that are
        // taken.
        do id = offlineNextId_++;
        while (id % ViewIdsPerActor == 0 || views_.count(id));
    }
    View* v = addView(id, false);
    v->owner_ = v->creator_ = networked ? actor_ : 1;
    v->takeover_ = takeoverAllowed;
    v->template_ = templateName;
    // Copied, not moved, as the message below still needs the data.
    v->data_ = data;
    v->pos_ = position;
    v->rot_ = rotation;
    v->group_ = group;
    if (networked) {
        Message m(MsgType::Instantiate);
        m.set("view", int32_t(id)).set("tpl", templateName).set("pos", position).set("rot", rotation).set("group", int32_t(group))
            .set("data", std::move(data)).set("takeover", takeoverAllowed);
        // Sent before the object is built, so whatever the object sends while it starts up is sent
        // after its creation.
        send(m);
    }
    if (spawn_ && !spawn_(*v)) warn("no template " + templateName + " for view " + std::to_string(id));
    // Looked up again because the spawner may have destroyed the view, in which case the result is
    // null.
    return view(id);
}

void RoomClient::destroyLocal(int id) {
    auto it = views_.find(id);
    if (it == views_.end()) return;
    // The view leaves the map before the despawner runs, so calls that come back in for this id
    // find nothing and cannot free it twice. It lives until this function returns, which lets the
    // despawner still read it.
    std::unique_ptr<View> v = std::move(it->second);
    views_.erase(it);
    if (despawn_) despawn_(*v);
}

bool RoomClient::destroy(View* v) {
    if (!v) return false;
    if (v->scene_) {
        warn("scene view " + std::to_string(v->id_) + " cannot be destroyed over the network");
        return false;
    }
    if (!offline_ && inRoom()) {
        auto it = room_->players.find(v->owner_);
        bool ownerGone = it == room_->players.end() || it->second.inactive;
        // The owner may destroy its object, and the master may do so only when the owner has left
        // or is inactive. With actor 1 as master, an object of actor 2 is refused to it while 2 is
        // active and allowed once 2 drops out.
        if (v->owner_ != actor_ && !(isMasterClient() && ownerGone)) {
            warn("destroy of view " + std::to_string(v->id_) + " refused: owned by actor " + std::to_string(v->owner_));
            return false;
        }
        send(Message(MsgType::Destroy).set("view", int32_t(v->id_)));
    }
    destroyLocal(v->id_);
    return true;
}

void RoomClient::destroyPlayerObjects(int actor) {
    if (!offline_ && inRoom()) send(Message(MsgType::DestroyPlayerObjects).set("actor", int32_t(actor)));
    std::vector<int> ids;
    // Ids are gathered first because destroyLocal() erases from the map being walked. Offline the
    // given actor is ignored, since local objects belong to actor 1.
    for (auto& [id, v] : views_)
        if (!v->scene_ && v->owner_ == (offline_ ? 1 : actor)) ids.push_back(id);
    for (int id : ids) destroyLocal(id);
}

void RoomClient::clearRoom(bool callLeft) {
    // Listeners are told first, while the room and its objects can still be looked at.
    if (callLeft) each([](RoomListener& l) { l.onLeftRoom(); });
    // Instantiated objects go without a word to the server; a rejoin brings them back.
    std::vector<int> ids;
    for (auto& [id, v] : views_)
        if (!v->scene_) ids.push_back(id);
    for (int id : ids) destroyLocal(id);
    // Scene views outlive the room. Without the reset, packets of the next room would be dropped
    // until their numbers passed the old ones.
    for (auto& [id, v] : views_) v->recvSeq_ = 0;
    room_.reset();
    actor_ = 0;
}

// ---- time

double RoomClient::serverTime() {
    if (offline_ || !haveTime_) return localNow();
    // A better estimate may lie behind the time already given out; the maximum keeps the clock
    // from running back. After 50.30, an estimate of 50.25 still returns 50.30 until the estimate
    // catches up.
    double t = std::max(lastServerTime_, localNow() + offset_);
    lastServerTime_ = t;
    return t;
}

int RoomClient::waitHandle() const { return transport_ ? transport_->waitHandle() : -1; }

double RoomClient::roundTripTimeMs() const {
    if (offline_ || !transport_) return 0;
    return transport_->roundTripMs();
}

// ---- the frame pump

void RoomClient::service() {
    if (transport_) {
        events_.clear();
        transport_->poll(events_);
        // Listeners are not called from this loop: messages for them are queued, so no callback
        // can replace the transport while its events are being read.
        for (auto& ev : events_) onTransport(ev);
    }
    if (state_ == ClientState::Disconnecting && transport_ && !watchdogFired_ && localNow() - disconnectStarted_ > 1.0) {
        // The server never acknowledged: close on our side.
        watchdogFired_ = true;
        transport_->reset();
        int gen = linkGen_;
        post([this, gen] { linkLost(gen, DisconnectCause::ClientRequest); });
    }
    // Only what was queued before this call runs now; a handler may pause dispatch mid-way.
    size_t n = inbox_.size();
    for (size_t i = 0; i < n && !paused_ && !inbox_.empty(); ++i) {
        // Taken off the queue before it runs, because the task may itself add to the queue. What
        // it adds waits for the next call, so tasks that post new ones cannot hold up the frame.
        Task t = std::move(inbox_.front());
        inbox_.pop_front();
        t();
    }
    if (transport_ && welcomed_) {
        double t = localNow();
        // The first five requests go out 0.1 seconds apart to find a good offset quickly, later
        // ones every 2 seconds to follow drift.
        double interval = syncBurst_ < 5 ? 0.1 : 2.0;
        if (t - lastSync_ >= interval) {
            lastSync_ = t;
            ++syncBurst_;
            send(Message(MsgType::TimeSync).set("ct", t));
        }
        sendStreams();
    }
    // Last, so that messages from handlers, the time request and the streams leave in this same
    // call. The transport is tested again because a handler may have dropped it.
    if (transport_) transport_->flush();
}

void RoomClient::onTransport(TransportEvent& ev) {
    int gen = linkGen_;
    switch (ev.type) {
        case TransportEvent::Type::Connected: {
            Message hello(MsgType::Hello);
            hello.set("proto", int32_t(ProtocolVersion)).set("app", settings_.appVersion).set("user", userId_)
                .set("timeout", int32_t(timeoutMs_));
            // Sent directly and not through the queue, so paused dispatch does not hold up the
            // handshake.
            send(hello);
            return;
        }
        case TransportEvent::Type::Disconnected: {
            post([this, gen] {
                // The cause is worked out when the task runs, not when it is queued. A Welcome or
                // Rejected queued ahead of it has then been handled and counts.
                DisconnectCause cause = pendingCause_ != DisconnectCause::None ? pendingCause_
                                        : !welcomed_                          ? DisconnectCause::ConnectFailed
                                                                              : DisconnectCause::ConnectionLost;
                linkLost(gen, cause);
            });
            return;
        }
        case TransportEvent::Type::Received: break;
    }
    std::string why;
    auto m = decodeMessage(ev.data.data(), ev.data.size(), &why);
    if (!m) return warn("dropped a malformed message from the server: " + why);
    // Handled at once, since time spent in the queue would count as travel time.
    if (m->type == MsgType::TimeSyncReply) {
        double ct = *m->number("ct"), st = *m->number("st");
        double now = localNow();
        double rtt = now - ct;
        if (rtt < 0 || rtt > 10) return;
        // The best round trip grows by 5 percent with each accepted reply, so one lucky early
        // measurement does not shut out newer ones for good.
        bestRtt_ *= 1.05;
        if (rtt <= bestRtt_ || !haveTime_) {
            // The floor matters because a best of zero would never grow.
            bestRtt_ = std::max(rtt, 1e-4);
            // Assumes both ways take equally long. A request sent at 10.00 and answered at 10.08
            // with server time 500.00 gives 500.00 + 0.04 - 10.08 = 489.96, so the server's time
            // is now taken as 500.04.
            offset_ = st + rtt / 2 - now;
            haveTime_ = true;
        }
        return;
    }
    uint8_t ch = ev.channel;
    post([this, gen, m = std::move(*m), ch] {
        // A message from a link that has since been replaced or lost is dropped.
        if (gen == linkGen_) onMessage(m, ch);
    });
}

void RoomClient::onMessage(const Message& m, uint8_t channel) {
    // A missing number reads as 0, which is no actor and no view.
    auto actorOf = [&](const char* k) { return static_cast<int>(m.integer(k).value_or(0)); };
    auto room = [&](const char* what) {
        if (!room_) warn(std::string("dropped ") + what + " outside a room");
        return room_.has_value();
    };
    switch (m.type) {
        case MsgType::Welcome: {
            welcomed_ = true;
            if (auto st = m.number("st"); st && !haveTime_) {
                // A rough start that ignores the travel time; the time replies refine it.
                offset_ = *st - localNow();
                haveTime_ = true;
            }
            each([](RoomListener& l) { l.onConnected(); });
            if (rejoinPending_) {
                rejoinPending_ = false;
                setState(ClientState::Joining);
                // A rejoin goes straight to Joining. onConnectedToMaster is not called, so a
                // listener that joins a room from there does not get in its way.
                send(Message(MsgType::RejoinRoom).set("name", lastRoom_).set("token", rejoinToken_));
                return;
            }
            setState(ClientState::ConnectedToMaster);
            each([](RoomListener& l) { l.onConnectedToMaster(); });
            return;
        }
        case MsgType::Rejected: {
            const std::string* cause = m.string("cause");
            warn("the server turned this client away: " + (cause ? *cause : std::string("no reason")));
            // This message does not end the link by itself. The cause is kept for the disconnect
            // that follows.
            pendingCause_ = DisconnectCause::Rejected;
            return;
        }
        case MsgType::RoomList: {
            const ValueArray* rooms = m.array("rooms");
            if (!rooms) return warn("dropped a bad room list");
            // A list that arrives after the lobby has been left is ignored.
            if (state_ != ClientState::JoiningLobby && state_ != ClientState::JoinedLobby) return;
            std::vector<RoomInfo> list;
            for (auto& e : *rooms) {
                if (!e.is(Kind::Map)) continue;
                Message entry;
                // Wrapping the map in a Message gives access to the typed getters. An entry
                // without a name is skipped, and a missing flag reads as closed or hidden.
                entry.f = e.asMap();
                RoomInfo info;
                if (const std::string* n = entry.string("name")) info.name = *n;
                else continue;
                info.open = entry.boolean("open").value_or(false);
                info.visible = entry.boolean("visible").value_or(false);
                info.playerCount = static_cast<int>(entry.integer("count").value_or(0));
                info.maxPlayers = static_cast<int>(entry.integer("max").value_or(0));
                if (auto* p = entry.map("props")) info.customProps = *p;
                list.push_back(std::move(info));
            }
            each([&](RoomListener& l) { l.onRoomListUpdate(list); });
            return;
        }
        case MsgType::LobbyJoined:
            if (state_ != ClientState::JoiningLobby) return;
            setState(ClientState::JoinedLobby);
            each([](RoomListener& l) { l.onJoinedLobby(); });
            return;
        case MsgType::JoinResult: return onJoinResult(m);
        case MsgType::LeftRoom: {
            clearRoom(true);
            setState(ClientState::ConnectedToMaster);
            each([](RoomListener& l) { l.onConnectedToMaster(); });
            return;
        }
        case MsgType::PlayerEntered: {
            if (!room("PlayerEntered")) return;
            Player p{actorOf("actor"), m.string("user") ? *m.string("user") : "", false};
            if (p.actor <= 0 || p.actor == actor_) return warn("dropped a bad PlayerEntered");
            // For a returning member this replaces the old entry and so clears its inactive mark.
            room_->players[p.actor] = p;
            // A returning member counts its streams from the start again.
            for (auto& [id, v] : views_)
                if (v->owner_ == p.actor) v->recvSeq_ = 0;
            each([&](RoomListener& l) { l.onPlayerEntered(p); });
            return;
        }
        case MsgType::PlayerLeft: {
            if (!room("PlayerLeft")) return;
            auto it = room_->players.find(actorOf("actor"));
            if (it == room_->players.end()) return warn("dropped PlayerLeft of an unknown actor");
            // Copied first, because the entry may be erased before the listeners get the player.
            // An inactive one stays listed, and destroy() then lets the master remove its objects.
            Player p = it->second;
            p.inactive = m.boolean("inactive").value_or(false);
            if (p.inactive) it->second.inactive = true;
            else room_->players.erase(it);
            each([&](RoomListener& l) { l.onPlayerLeft(p); });
            return;
        }
        case MsgType::MasterSwitched: {
            if (!room("MasterSwitched")) return;
            int a = actorOf("actor");
            auto it = room_->players.find(a);
            if (it == room_->players.end()) return warn("dropped MasterSwitched to an unknown actor");
            room_->masterActor = a;
            for (auto& [id, v] : views_)
                if (v->scene_) v->recvSeq_ = 0;
            Player p = it->second;
            each([&](RoomListener& l) { l.onMasterClientSwitched(p); });
            return;
        }
        case MsgType::PropsChanged: {
            if (!room("PropsChanged")) return;
            const ValueMap* props = m.map("props");
            if (!props) return warn("dropped a bad PropsChanged");
            for (auto& [k, v] : *props) {
                if (v.isNull()) room_->customProperties.erase(k);
                else room_->customProperties[k] = v;
            }
            each([&](RoomListener& l) { l.onRoomPropertiesChanged(*props); });
            return;
        }
        case MsgType::FlagsChanged:
            if (!room("FlagsChanged")) return;
            room_->open = m.boolean("open").value_or(room_->open);
            room_->visible = m.boolean("visible").value_or(room_->visible);
            return;
        case MsgType::Refused: {
            const std::string* what = m.string("what");
            int id = actorOf("view");
            warn("the server refused " + (what ? *what : std::string("a request")) + " of view " + std::to_string(id));
            if (what && *what == "ownership")
                if (View* v = view(id)) v->owner_ = actorOf("owner");
            return;
        }
        case MsgType::Instantiate: if (room("Instantiate")) onInstantiate(m); return;
        case MsgType::Destroy: {
            if (!room("Destroy")) return;
            int id = actorOf("view");
            View* v = view(id);
            if (!v || v->scene_) return warn("dropped Destroy of unknown view " + std::to_string(id));
            destroyLocal(id);
            return;
        }
        case MsgType::Ownership: {
            if (!room("Ownership")) return;
            View* v = view(actorOf("view"));
            if (!v || v->scene_) return warn("dropped Ownership of unknown view " + std::to_string(actorOf("view")));
            v->owner_ = actorOf("owner");
            // The new owner has its own count, which may be lower than the last number received.
            v->recvSeq_ = 0;
            return;
        }
        case MsgType::Rpc: if (room("Rpc")) onRpc(m); return;
        // Dropped without a log line outside a room, as stream packets can come many times a
        // second.
        case MsgType::Serialize: if (room_) onSerialize(m); return;
        default: return warn(std::string("dropped unexpected ") + msgTypeName(m.type) + " on channel " + std::to_string(channel));
    }
}

void RoomClient::onJoinResult(const Message& m) {
    auto op = static_cast<JoinOp>(m.integer("op").value_or(1));
    if (!m.boolean("ok").value_or(false)) {
        int code = static_cast<int>(m.integer("code").value_or(ErrorCode::BadRequest));
        std::string msg = m.string("msg") ? *m.string("msg") : "";
        setState(ClientState::ConnectedToMaster);
        if (op == JoinOp::Rejoin) {
            // A failed rejoin forgets the room, so reconnectAndRejoin() refuses until another join
            // succeeds.
            lastRoom_.clear();
            rejoinToken_.clear();
        }
        if (op == JoinOp::Create) each([&](RoomListener& l) { l.onCreateRoomFailed(code, msg); });
        else each([&](RoomListener& l) { l.onJoinRoomFailed(code, msg); });
        return;
    }
    const std::string* name = m.string("name");
    const std::string* token = m.string("token");
    const ValueArray* players = m.array("players");
    auto actor = m.integer("actor");
    if (!name || !token || !players || !actor || *actor <= 0) {
        warn("dropped a bad join result");
        return;
    }
    // Filled aside and moved into place once the required parts are known to be there, so a bad
    // result never leaves a half-filled room.
    CurrentRoom r;
    r.name = *name;
    r.maxPlayers = static_cast<int>(m.integer("max").value_or(0));
    r.open = m.boolean("open").value_or(true);
    r.visible = m.boolean("visible").value_or(true);
    if (auto* p = m.map("props")) r.customProperties = *p;
    r.masterActor = static_cast<int>(m.integer("master").value_or(0));
    for (auto& e : *players) {
        if (!e.is(Kind::Map)) continue;
        Message pm;
        pm.f = e.asMap();
        Player p{static_cast<int>(pm.integer("actor").value_or(0)), pm.string("user") ? *pm.string("user") : "",
                 pm.boolean("inactive").value_or(false)};
        if (p.actor > 0) r.players[p.actor] = p;
    }
    room_ = std::move(r);
    actor_ = static_cast<int>(*actor);
    // The server tells where numbering goes on. The clamp keeps nextViewId() inside this actor's
    // range: 0 or a missing value becomes 1.
    nextView_ = std::clamp(static_cast<int>(m.integer("nextView").value_or(1)), 1, ViewIdsPerActor - 1);
    lastRoom_ = *name;
    rejoinToken_ = *token;
    setState(ClientState::Joined);
    // Objects made outside a room (offline play) hold ids of the actors' ranges, where the room's
    // own objects are about to arrive: they end here, as a room's own end when it is left.
    std::vector<int> local;
    for (auto& [id, v] : views_)
        if (!v->scene_) local.push_back(id);
    if (!local.empty()) {
        warn(std::to_string(local.size()) + " object(s) made outside a room removed on joining " + *name);
        for (int id : local) destroyLocal(id);
    }
    // Called after the clean-up above, so objects created in this callback are kept.
    each([](RoomListener& l) { l.onJoinedRoom(); });
}

void RoomClient::onInstantiate(const Message& m) {
    auto id = m.integer("view");
    const std::string* tpl = m.string("tpl");
    int creator = static_cast<int>(m.integer("creator").value_or(0));
    auto drop = [&](const std::string& why) {
        warn("dropped Instantiate of view " + std::to_string(*id) + " from actor " + std::to_string(creator) + ": " + why);
    };
    // Ids below ViewIdsPerActor belong to scene views, which a peer cannot create.
    if (*id < ViewIdsPerActor || *id > INT32_MAX) return warn("dropped a bad Instantiate");
    if (views_.count(static_cast<int>(*id))) return warn("dropped Instantiate of view " + std::to_string(*id) + ": id in use");
    // Without a list every template is accepted.
    if (allowed_ && !allowed_->count(*tpl)) return drop("template " + logSafe(*tpl) + " is not one a peer may create");
    const Value* pos = m.get("pos", Kind::Vec3);
    const Value* rot = m.get("rot", Kind::Vec3);
    const ValueArray* data = m.array("data");
    // The checks come before addView(), so a refused message leaves no view behind and its id
    // stays free. Position, rotation and data may be missing; the view then keeps its defaults.
    std::string bad = pos ? nonFiniteField(*pos, "pos") : "";
    if (bad.empty() && rot) bad = nonFiniteField(*rot, "rot");
    if (bad.empty() && data) bad = nonFiniteField(*data, "data");
    if (!bad.empty()) return drop(bad + " is not a finite number");
    View* v = addView(static_cast<int>(*id), false);
    v->owner_ = static_cast<int>(m.integer("owner").value_or(0));
    v->creator_ = creator;
    v->takeover_ = m.boolean("takeover").value_or(false);
    v->template_ = *tpl;
    if (data) v->data_ = *data;
    if (pos) v->pos_ = pos->asVec3();
    if (rot) v->rot_ = rot->asVec3();
    v->group_ = static_cast<int>(m.integer("group").value_or(0));
    // If the spawner fails, this function leaves the view in place, so its id still counts as in
    // use.
    if (spawn_ && !spawn_(*v)) warn("no template " + logSafe(*tpl) + " for view " + std::to_string(*id) + ": nothing created");
}

void RoomClient::dispatchRpc(View& v, const std::string& method, const ValueArray& args, const MessageInfo& info) {
    for (const engine::RpcTable* t : v.tables_) {
        // The first table that knows the method decides. If the arguments do not fit there, the
        // call is dropped and later tables are not tried.
        const engine::RpcEntry* e = t->find(method);
        if (!e) continue;
        std::string why;
        ValueArray typed;
        if (args.size() == e->kinds.size()) {
            typed.resize(args.size());
            for (size_t i = 0; i < args.size(); ++i)
                if (!widen(args[i], e->kinds[i], typed[i])) typed[i] = args[i];
        } else {
            typed = args;
        }
        if (!engine::RpcTable::matches(*e, typed, &why))
            return warn("dropped remote call " + method + " on view " + std::to_string(v.id_) + ": " + why);
        e->call(typed, engine::RpcInfo{info.senderActor, info.serverTime});
        // Returns right after the call, because the method called may change the view or its
        // tables.
        return;
    }
    warn("dropped remote call " + method + " on view " + std::to_string(v.id_) + ": no such method");
}

void RoomClient::onRpc(const Message& m) {
    auto id = m.integer("view");
    const std::string* method = m.string("method");
    const ValueArray* args = m.array("args");
    int sender = static_cast<int>(m.integer("sender").value_or(0));
    // The caller must be another member listed in the room; a call under this client's own number
    // is dropped.
    if (sender == actor_ || !room_->players.count(sender))
        return warn("dropped remote call " + *method + " from actor " + std::to_string(sender) + ": not the other member");
    View* v = view(static_cast<int>(*id));
    if (!v) return warn("dropped remote call " + *method + " for unknown view " + std::to_string(*id));
    if (std::string bad = nonFiniteField(*args, "args"); !bad.empty())
        return warn("dropped remote call " + *method + " on view " + std::to_string(*id) + " from actor " + std::to_string(sender) +
                    ": " + bad + " is not a finite number");
    dispatchRpc(*v, *method, *args, MessageInfo{sender, m.number("st").value_or(0)});
}

void RoomClient::onSerialize(const Message& m) {
    auto id = m.integer("view");
    auto seq = m.integer("seq");
    const ValueArray* data = m.array("data");
    View* v = view(static_cast<int>(*id));
    if (!v) return;  // not created yet here or already gone: a stream is not worth a log line per packet
    int owner = static_cast<int>(m.integer("owner").value_or(0));
    // Unreliable packets can arrive late or twice: after 14 has been taken, 13 and a second 14 are
    // dropped. The owner check stops packets a former owner sent before a handover, and a view of
    // this client is never overwritten from outside.
    if (*seq <= v->recvSeq_ || (!v->scene_ && owner != v->owner_) || v->isMine()) return;
    if (std::string bad = nonFiniteField(*data, "data"); !bad.empty())
        return warn("dropped Serialize of view " + std::to_string(*id) + " from actor " + std::to_string(owner) + ": " + bad +
                    " is not a finite number");
    // Set only after the check above, so a refused packet does not use up its number.
    v->recvSeq_ = *seq;
    MessageInfo info{owner, m.number("st").value_or(0)};
    for (Observed* o : v->observed_) {
        SerializeStream s(false, *data);
        o->serialize(s, info);
    }
}

void RoomClient::sendStreams() {
    if (!inRoom()) return;
    double t = localNow();
    // The small tolerance absorbs rounding: at 10 sends a second, a frame that lands on 0.1
    // seconds is not put off to the next one.
    if (t - lastSend_ < 1.0 / sendRate_ - 1e-6) return;
    lastSend_ = t;
    MessageInfo info{actor_, serverTime()};
    for (auto& [id, v] : views_) {
        if (v->syncMode == SyncMode::Off || v->observed_.empty() || !v->isMine()) continue;
        SerializeStream s(true);
        for (Observed* o : v->observed_) o->serialize(s, info);
        uint8_t channel = ChannelUnreliable;
        // For an object that moves to A and rests, the first A goes out unreliably, the second
        // reliably, and further ones are skipped. Plain Unreliable mode takes the other branch
        // each time and sends on every tick.
        if (v->syncMode == SyncMode::UnreliableOnChange && s.values() == v->lastSent_) {
            // Data stopped changing: the last value goes once more, reliably, so no copy stays stale.
            if (!v->finalPending_) continue;
            v->finalPending_ = false;
            channel = ChannelReliable;
        } else {
            v->finalPending_ = true;
        }
        v->lastSent_ = s.values();
        Message m(MsgType::Serialize);
        // A number is used only for packets really sent, so skipped ticks leave no gaps.
        m.set("view", int32_t(id)).set("seq", int64_t(++v->sendSeq_)).set("data", s.values());
        send(m, channel);
    }
}

}  // namespace engine::room
