/*
 * Runs the rooms of one server on the thread that calls service(): it polls transport events,
 * decodes and checks each message, applies it to the sender's room and tells that room's members.
 * Peer records a connection, Member a seat and Obj a live object; a seat can outlive its
 * connection, which is what lets a player rejoin. Reliable messages go to the transport at once,
 * while unreliable state updates wait in pending until the polled events are handled. Then marked
 * peers are dropped, expired seats and rooms are cleared, and the transport is flushed.
 */
#include "platform/room/server/RoomServer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <queue>
#include <random>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/room/wire/Message.h"
#include "platform/room/wire/RoomTypes.h"

namespace engine::room {

using engine::Value;
using engine::ValueArray;
using engine::ValueMap;
using Kind = Value::Kind;

namespace {

// What a property may hold; how many there may be and every message's own bounds are the wire's.
constexpr size_t MaxPropKey = 32;
constexpr size_t MaxPropValue = 1024;

// Lets onJoin serve the four join requests, and lets malformed tell whether a broken message still
// needs a join answer.
std::optional<JoinOp> joinOpOf(MsgType t) {
    switch (t) {
        case MsgType::CreateRoom: return JoinOp::Create;
        case MsgType::JoinRoom: return JoinOp::Join;
        case MsgType::JoinOrCreateRoom: return JoinOp::JoinOrCreate;
        case MsgType::RejoinRoom: return JoinOp::Rejoin;
        default: return std::nullopt;
    }
}

bool printable(const std::string& s) {
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from turning negative where char is
    // signed and being refused. An empty string passes, so callers check for that themselves.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f; });
}

// One instantiated object, with what a late joiner needs to rebuild it. Scene views get no record.
// The creator stays fixed, while owner moves with Ownership messages.
struct Obj {
    int view = 0;
    std::string tpl;
    Vec3 pos, rot;
    int group = 0;
    ValueArray data;
    int creator = 0;
    int owner = 0;
    bool takeover = false;
};

// A seat in a room. It can stay after its connection drops, until playerTtlMs runs out, and token
// is what a returning user must show to take it again.
struct Member {
    int actor = 0;
    std::string user;
    std::string token;
    PeerId peer = 0;  // 0 while inactive
    double inactiveSince = 0;
    // Sent in the join result, so a returning client can continue past the ids it has used.
    // Example: after actor 3 creates view 3005 this is 6.
    int nextView = 1;  // next id offset in the actor's range
};

struct Room {
    std::string app, name;
    std::string key;      // app and name, as rooms are found
    uint64_t serial = 0;  // never reused, so a stale reference to a removed room finds nothing
    int maxPlayers = 2;
    int playerTtlMs = MaxTtlMs;
    // Zero removes the room as soon as no member is connected, even if inactive seats still have
    // time left.
    int emptyTtlMs = 0;
    bool cleanup = false;
    bool open = true, visible = true;
    ValueMap props;
    std::set<std::string> lobbyKeys;
    std::map<int, Member> members;
    // Counts up only, so a leaver's number, and with it the range of view ids, is not given to
    // anyone else.
    int nextActor = 1;
    // 0 while nobody is connected; actor numbers start at 1.
    int master = 0;
    // Must hold the same ids as objs; a joiner is sent the objects in this order.
    std::vector<int> order;  // cache in creation order
    std::map<int, Obj> objs;
    // Highest accepted sequence number per view. The entry has to be erased when the view gets a
    // new sender or its sender starts over, or the new stream would be dropped as old.
    std::map<int, int64_t> lastSeq;
    // Time the last connected member went, or -1 while somebody is connected.
    double emptySince = -1;
    bool listed = false;
    Value lastEntry;

    // Inactive seats are left out here, though they do count towards maxPlayers.
    int activeCount() const {
        int n = 0;
        for (auto& [a, m] : members) n += m.peer != 0;
        return n;
    }
    Member* member(int actor) {
        auto it = members.find(actor);
        return it == members.end() ? nullptr : &it->second;
    }
};

// One connection. A reference to a record survives other peers coming and going, but not the
// erasing of its own: after forgetPeer or turnAway a handler must not touch it.
struct Peer {
    PeerId id = 0;
    bool hello = false;
    std::string app, user;
    bool inLobby = false;
    Room* room = nullptr;  // the room it sits in; cleared when the room goes
    int actor = 0;
    double windowStart = 0;
    int windowCount = 0;
    bool windowWarned = false;
    int abuse = 0;
    double abuseWindowStart = 0;
    // Set once the peer is over the abuse limit; its messages still in the queue are then ignored
    // until kickAbusers drops it.
    bool kick = false;
};

// The newline cannot occur in either part of a room's key, as both pass printable() before a room
// is made, so two different pairs do not share a key.
std::string key(const std::string& app, const std::string& name) { return app + '\n' + name; }

}  // namespace

struct RoomServer::Impl {
    ServerTransport& net;
    ServerConfig cfg;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::unordered_map<PeerId, Peer> peers;
    std::unordered_map<std::string, std::unique_ptr<Room>> rooms;
    // Lets expiry entries and held updates name a room without pointing to it: once the room is
    // gone the lookup fails and they are skipped.
    std::unordered_map<uint64_t, Room*> roomsBySerial;
    uint64_t nextSerial = 1;
    // Who hears room list changes, per game version.
    std::unordered_map<std::string, std::unordered_set<PeerId>> lobbies;
    // Peers marked for disconnection since the last service.
    std::vector<PeerId> kicked;
    // When a room may next have a seat or itself to expire; only those rooms are looked at.
    struct Expiry {
        double at;
        uint64_t serial;
        bool operator>(const Expiry& o) const { return at > o.at; }
    };
    // std::greater turns the queue around, so the earliest time is on top. Entries are not
    // withdrawn when a player returns; expire() goes by the room's state at that time.
    std::priority_queue<Expiry, std::vector<Expiry>, std::greater<>> expiries;
    // Unreliable state updates wait for the end of the service: a newer one of the same view that
    // arrives meanwhile replaces the older, so a server that falls behind sends less, not later.
    struct PendingUpdate {
        uint64_t serial;
        int exceptActor;
        Message msg;
    };
    // A slot stays when its update goes out early and is marked with serial 0 instead, which keeps
    // the positions in pendingIndex valid. Real serials start at 1.
    std::vector<PendingUpdate> pending;
    std::unordered_map<uint64_t, size_t> pendingIndex;  // room serial and view -> slot in pending
    uint64_t superseded = 0;
    // Tokens come straight from the system source: a seeded generator can be continued by anyone
    // who collects enough tokens of their own.
    std::random_device tokenSource;
    uint64_t handled = 0;
    double lastTick = 0;
    std::vector<TransportEvent> events;

    Impl(ServerTransport& t, ServerConfig c) : net(t), cfg(std::move(c)) {}

    // Server time in seconds from timeBase. Without cfg.clock it follows a steady clock, so a
    // change of the system's date does not move any timeout.
    double now() const {
        if (cfg.clock) return cfg.timeBase + cfg.clock();
        return cfg.timeBase + std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void log(std::string line) {
        // Names and keys come from peers: no control character may forge or break a log line.
        for (char& ch : line)
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
        if (cfg.log) cfg.log(line);
        else engine::log::info(line);
    }

    // ---- sending
    void send(PeerId p, const Message& m, uint8_t ch = ChannelReliable) { net.send(p, ch, encodeMessage(m)); }
    // Encodes once for all receivers. Inactive members have peer 0 and are skipped; exceptActor 0
    // leaves out nobody.
    void sendRoom(Room& r, const Message& m, int exceptActor = 0, uint8_t ch = ChannelReliable) {
        sendRoomBytes(r, encodeMessage(m), exceptActor, ch);
    }
    void sendRoomBytes(Room& r, const std::vector<uint8_t>& bytes, int exceptActor, uint8_t ch) {
        for (auto& [a, mem] : r.members)
            if (mem.peer && a != exceptActor) net.send(mem.peer, ch, bytes);
    }
    // For a well-formed request that the room's state does not allow, often because of a race.
    // Unlike reject it adds no strike, and it tells the peer the current owner.
    void refuse(Peer& p, const std::string& what, int view, int owner, const std::string& why) {
        log("room: refused " + what + " of view " + std::to_string(view) + " from actor " + std::to_string(p.actor) + ": " + why);
        send(p.id, Message(MsgType::Refused).set("what", what).set("view", int32_t(view)).set("owner", int32_t(owner)));
    }
    // A message that breaks the rules: dropped, counted, and the peer cut off after too many.
    void reject(Peer& p, const std::string& why) {
        log("room: dropped a message from peer " + std::to_string(p.id) + ": " + why);
        // Strikes count within a minute, so a long match with the odd race is never cut off.
        double t = now();
        if (t - p.abuseWindowStart >= 60.0) {
            p.abuseWindowStart = t;
            p.abuse = 0;
        }
        // The peer is marked, not dropped, because callers up the stack still hold its record.
        // With an abuseLimit of 20 the 21st strike in one window marks it; the kick flag keeps it
        // from being listed twice.
        if (++p.abuse > cfg.abuseLimit && !p.kick) {
            log("room: disconnecting peer " + std::to_string(p.id) + " for repeated bad messages");
            p.kick = true;
            kicked.push_back(p.id);
        }
    }

    // ---- lobby
    Value entryOf(Room& r, bool removed) {
        ValueMap props;
        for (auto& k : r.lobbyKeys)
            if (auto it = r.props.find(k); it != r.props.end()) props[k] = it->second;
        // The count includes inactive seats, because those take up places too; a removal entry
        // reports 0.
        return Value(ValueMap{{"name", Value(r.name)},
                              {"open", Value(r.open)},
                              {"visible", Value(r.visible)},
                              {"count", Value(int32_t(removed ? 0 : r.members.size()))},
                              {"max", Value(int32_t(r.maxPlayers))},
                              {"props", Value(std::move(props))}});
    }
    // A closed or hidden room, or one with nobody connected, drops off the list though it may
    // still exist.
    bool listable(Room& r) { return r.open && r.visible && r.activeCount() > 0; }
    void sendLobby(const std::string& app, Value entry) {
        auto bytes = encodeMessage(Message(MsgType::RoomList).set("full", false).set("rooms", ValueArray{std::move(entry)}));
        auto it = lobbies.find(app);
        if (it == lobbies.end()) return;
        for (PeerId id : it->second) net.send(id, ChannelReliable, bytes);
    }
    void enterLobby(Peer& p) {
        p.inLobby = true;
        lobbies[p.app].insert(p.id);
    }
    void leaveLobby(Peer& p) {
        if (!p.inLobby) return;
        p.inLobby = false;
        auto it = lobbies.find(p.app);
        if (it == lobbies.end()) return;
        it->second.erase(p.id);
        if (it->second.empty()) lobbies.erase(it);
    }
    // The peer's record goes; its seat, if any, is the caller's business.
    void forgetPeer(PeerId id) {
        auto it = peers.find(id);
        if (it == peers.end()) return;
        leaveLobby(it->second);
        peers.erase(it);
    }
    // Sends what changed about a room to the lobby; a room that stops being listed gets a removal entry.
    void lobbyUpdate(Room& r, bool gone = false) {
        bool now = !gone && listable(r);
        // An unchanged entry is not sent again, and a removal goes out only if the room was
        // listed, so callers may call this after any change.
        if (now) {
            Value e = entryOf(r, false);
            if (!r.listed || !(e == r.lastEntry)) sendLobby(r.app, e);
            r.lastEntry = e;
        } else if (r.listed) {
            sendLobby(r.app, entryOf(r, true));
            r.lastEntry = Value();
        }
        r.listed = now;
    }

    // ---- membership
    void removeRoom(const std::string& k) {
        auto it = rooms.find(k);
        if (it == rooms.end()) return;
        Room& r = *it->second;
        // Must run while the room is intact, since the removal entry is built from it.
        lobbyUpdate(r, true);
        log("room: removed \"" + r.name + "\"");
        // Peers hold a plain pointer to their room, so it has to be cleared before the room is
        // freed.
        for (auto& [a, m] : r.members)
            if (m.peer)
                if (auto p = peers.find(m.peer); p != peers.end()) p->second.room = nullptr;
        roomsBySerial.erase(r.serial);
        // Erased by iterator because k may be the room's own key, which dies with it; k is not
        // read after this. Callers must not use their Room reference either.
        rooms.erase(it);
    }
    void scheduleCheck(Room& r, double at) { expiries.push({at, r.serial}); }
    void pickMaster(Room& r) {
        // A connected master keeps the role. Otherwise the lowest connected actor number takes it:
        // with 1 inactive and 2 and 4 connected, that is 2. With nobody connected master becomes 0
        // and no message is sent.
        if (r.master && r.member(r.master) && r.member(r.master)->peer) return;
        int next = 0;
        for (auto& [a, m] : r.members)
            if (m.peer) { next = a; break; }
        if (next == r.master) return;
        r.master = next;
        // Scene views are streamed by the master, so their numbering starts afresh with the new
        // one.
        for (auto it = r.lastSeq.begin(); it != r.lastSeq.end();)
            it = it->first < ViewIdsPerActor ? r.lastSeq.erase(it) : std::next(it);
        if (next) {
            log("room: \"" + r.name + "\" master is now actor " + std::to_string(next));
            sendRoom(r, Message(MsgType::MasterSwitched).set("actor", int32_t(next)));
        }
    }
    // Goes by current owner, not creator, so an object handed to someone else stays. The Destroy
    // messages reach every connected member, including one who asked for this.
    void destroyOwned(Room& r, int actor) {
        for (auto it = r.order.begin(); it != r.order.end();) {
            auto o = r.objs.find(*it);
            if (o != r.objs.end() && o->second.owner == actor) {
                sendPendingOf(r, *it);
                sendRoom(r, Message(MsgType::Destroy).set("view", int32_t(*it)));
                r.lastSeq.erase(*it);
                r.objs.erase(o);
                it = r.order.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The member goes inactive (keeps its seat) or leaves for good.
    void leaveRoom(Peer& p, bool inactive, bool tellPeer) {
        Room* rp = p.room;
        // The peer is detached and its seat emptied before anything is broadcast, so the leaver
        // gets LeftRoom at most and no news of its own departure.
        p.room = nullptr;
        int actor = p.actor;
        p.actor = 0;
        if (tellPeer) send(p.id, Message(MsgType::LeftRoom));
        if (!rp) return;
        Room& r = *rp;
        Member* m = r.member(actor);
        if (!m) return;
        // Asking to stay inactive works only if the room allows it: with playerTtlMs 0 the seat is
        // erased. With 5000, leaving at time 20 schedules a check for 25.
        if (inactive && r.playerTtlMs > 0) {
            m->peer = 0;
            m->inactiveSince = now();
            scheduleCheck(r, m->inactiveSince + r.playerTtlMs / 1000.0);
            log("room: \"" + r.name + "\" actor " + std::to_string(actor) + " inactive");
        } else {
            r.members.erase(actor);
            log("room: \"" + r.name + "\" actor " + std::to_string(actor) + " left");
        }
        // Runs for an inactive seat as well, so with cleanup on, a returning player's objects are
        // gone. The Destroy messages go out ahead of PlayerLeft.
        if (r.cleanup) destroyOwned(r, actor);
        sendRoom(r, Message(MsgType::PlayerLeft).set("actor", int32_t(actor)).set("inactive", inactive && r.playerTtlMs > 0));
        // Has to follow the emptying of the seat, or the leaver would be kept as master.
        pickMaster(r);
        if (r.activeCount() == 0) {
            if (r.emptyTtlMs <= 0) {
                removeRoom(r.key);
                return;
            }
            r.emptySince = now();
            scheduleCheck(r, r.emptySince + r.emptyTtlMs / 1000.0);
        }
        lobbyUpdate(r);
    }
    void dropPeer(PeerId id) {
        auto it = peers.find(id);
        if (it == peers.end()) return;
        // A lost or cut connection leaves an inactive seat where the room allows one, so the
        // player can rejoin. No LeftRoom is sent over a link that is going away.
        if (it->second.room) leaveRoom(it->second, true, false);
        forgetPeer(id);
    }

    std::string newToken() {
        char buf[33];
        // Each draw joins two 32-bit values into 64 bits and prints as 16 hex digits, leading
        // zeros included. Two draws make 32 characters, and the terminating zero fills buf's 33rd.
        auto draw = [this] { return (uint64_t(tokenSource()) << 32) | tokenSource(); };
        uint64_t a = draw(), b = draw();
        snprintf(buf, sizeof buf, "%016llx%016llx", (unsigned long long)a, (unsigned long long)b);
        return buf;
    }

    void sendSnapshot(Peer& p, Room& r, Member& m, JoinOp op) {
        // The roster includes inactive seats and the joiner itself, so the joiner must be seated
        // before this is called.
        ValueArray players;
        for (auto& [a, mm] : r.members)
            players.emplace_back(ValueMap{{"actor", Value(int32_t(a))}, {"user", Value(mm.user)}, {"inactive", Value(mm.peer == 0)}});
        Message res(MsgType::JoinResult);
        res.set("ok", true).set("op", int32_t(op)).set("name", r.name).set("props", r.props).set("open", r.open)
            .set("visible", r.visible).set("max", int32_t(r.maxPlayers)).set("players", std::move(players))
            .set("master", int32_t(r.master)).set("actor", int32_t(m.actor)).set("nextView", int32_t(m.nextView))
            .set("token", m.token).set("st", now());
        send(p.id, res);
        // Objects follow the join result. The ids in order must exist in objs, as operator[] would
        // make up an empty object for a missing one.
        for (int v : r.order) send(p.id, instantiateMsg(r.objs[v]));
    }
    Message instantiateMsg(const Obj& o) {
        Message m(MsgType::Instantiate);
        m.set("view", int32_t(o.view)).set("tpl", o.tpl).set("pos", o.pos).set("rot", o.rot).set("group", int32_t(o.group))
            .set("data", o.data).set("creator", int32_t(o.creator)).set("owner", int32_t(o.owner)).set("takeover", o.takeover);
        return m;
    }
    void joinFailed(Peer& p, JoinOp op, int code, const std::string& msg) {
        send(p.id, Message(MsgType::JoinResult).set("ok", false).set("op", int32_t(op)).set("code", int32_t(code)).set("msg", msg));
    }
    // Gives the peer a new seat. Callers have already checked that the peer is in no room and that
    // this room can take it. The joiner gets its snapshot before the others hear of the arrival.
    void seat(Peer& p, Room& r, JoinOp op) {
        Member m;
        m.actor = r.nextActor++;
        m.user = p.user;
        m.token = newToken();
        m.peer = p.id;
        r.members[m.actor] = m;
        // Comes before lobbyUpdate, so the joiner is not sent the list change its own arrival
        // causes.
        leaveLobby(p);
        p.room = &r;
        p.actor = m.actor;
        r.emptySince = -1;
        // Must be set before the snapshot, which names the master. In a room where nobody was
        // connected, this is how the newcomer gets the role.
        if (!r.master) r.master = m.actor;
        log("room: \"" + r.name + "\" actor " + std::to_string(m.actor) + " joined (" + std::to_string(r.members.size()) + "/" +
            std::to_string(r.maxPlayers) + ")");
        sendSnapshot(p, r, r.members[m.actor], op);
        sendRoom(r, Message(MsgType::PlayerEntered).set("actor", int32_t(m.actor)).set("user", p.user), m.actor);
        lobbyUpdate(r);
    }

    // ---- handlers
    bool validName(const std::string* n) { return n && !n->empty() && printable(*n); }
    // Checks one batch by itself; the total for a room is checked in onSetProps. On failure why
    // says what was wrong, for the log.
    bool validProps(const ValueMap& props, std::string& why) {
        if (props.size() > MaxProps) { why = "too many properties"; return false; }
        for (auto& [k, v] : props) {
            if (k.empty() || k.size() > MaxPropKey) { why = "property key length"; return false; }
            if (encodeValue(v).size() > MaxPropValue) { why = "property " + k + " too large"; return false; }
        }
        return true;
    }

    void onJoin(Peer& p, const Message& m, JoinOp op) {
        // A peer sits in one room at a time and must leave before joining another; here it gets a
        // strike but no join answer.
        if (p.room) return reject(p, "join while in a room");
        const std::string* name = m.string("name");
        if (!validName(name)) {
            reject(p, "bad room name");
            return joinFailed(p, op, ErrorCode::BadRequest, "bad room name");
        }
        std::string k = key(p.app, *name);
        auto it = rooms.find(k);
        // Comes before the creation branch, so a rejoin does not make a room.
        if (op == JoinOp::Rejoin) return onRejoin(p, m, it == rooms.end() ? nullptr : it->second.get());
        if (it == rooms.end()) {
            if (op == JoinOp::Join) return joinFailed(p, op, ErrorCode::RoomNotFound, "room does not exist");
            RoomOptions o;
            if (auto* om = m.map("opts")) o = RoomOptions::fromValue(*om);
            std::string why;
            // The options are checked in full before the room is built, so a bad request leaves
            // nothing behind.
            if (o.maxPlayers < 1 || o.maxPlayers > 64 || o.playerTtlMs < 0 || o.emptyRoomTtlMs < 0 ||
                o.lobbyPropNames.size() > MaxProps || !validProps(o.customProps, why)) {
                reject(p, "bad room options " + why);
                return joinFailed(p, op, ErrorCode::BadRequest, "bad room options");
            }
            auto r = std::make_unique<Room>();
            r->app = p.app;
            r->name = *name;
            r->maxPlayers = o.maxPlayers;
            r->playerTtlMs = o.playerTtlMs;
            r->emptyTtlMs = o.emptyRoomTtlMs;
            r->cleanup = o.cleanupOnLeave;
            r->open = o.open;
            r->visible = o.visible;
            for (auto& [pk, pv] : o.customProps)
                if (!pv.isNull()) r->props[pk] = pv;
            r->lobbyKeys.insert(o.lobbyPropNames.begin(), o.lobbyPropNames.end());
            r->key = k;
            r->serial = nextSerial++;
            // Taken before the unique_ptr moves into the map. The room itself does not move, so
            // this reference and the pointer in roomsBySerial stay valid.
            Room& ref = *r;
            roomsBySerial[ref.serial] = &ref;
            rooms[k] = std::move(r);
            log("room: created \"" + *name + "\"");
            return seat(p, ref, op);
        }
        Room& r = *it->second;
        if (op == JoinOp::Create) return joinFailed(p, op, ErrorCode::RoomExists, "room already exists");
        // Inactive seats count: a user who dropped out has to send RejoinRoom with the token, and
        // a plain join is refused while the seat exists.
        for (auto& [a, mem] : r.members)
            if (mem.user == p.user) return joinFailed(p, op, ErrorCode::AlreadyMember, "already a member of the room");
        if (!r.open) return joinFailed(p, op, ErrorCode::RoomClosed, "room is closed");
        // Inactive seats are included again: in a room for 2 with one player connected and one
        // inactive, a third is told RoomFull.
        if (static_cast<int>(r.members.size()) >= r.maxPlayers) return joinFailed(p, op, ErrorCode::RoomFull, "room is full");
        // View ids are actor x 1000 + n in 32 bits: a room that has seen that many joins takes no more.
        if (r.nextActor > cfg.maxActor) return joinFailed(p, op, ErrorCode::RoomFull, "room has run out of actor numbers");
        seat(p, r, op);
    }

    void onRejoin(Peer& p, const Message& m, Room* r) {
        if (!r) return joinFailed(p, JoinOp::Rejoin, ErrorCode::RoomNotFound, "room does not exist");
        const std::string* token = m.string("token");
        Member* mem = nullptr;
        for (auto& [a, mm] : r->members)
            if (mm.user == p.user) mem = &mm;
        // No seat, no token and a wrong token get the same answer, so the reply does not reveal
        // which it was.
        if (!mem || !token || *token != mem->token) {
            log("room: \"" + r->name + "\" refused a rejoin of user without a valid token");
            return joinFailed(p, JoinOp::Rejoin, ErrorCode::RejoinRefused, "no seat to rejoin");
        }
        int actor = mem->actor;
        if (mem->peer && mem->peer != p.id) {
            // A stale connection of the same player: it goes, the new one takes the seat.
            PeerId old = mem->peer;
            log("room: \"" + r->name + "\" actor " + std::to_string(actor) + " replaced its stale connection");
            // forgetPeer and not dropPeer, because the seat is not given up. If a Disconnected
            // event for the old connection follows, its record is gone and handle() ignores it.
            forgetPeer(old);
            net.disconnect(old);
            // The others see a leave and then an enter, but pickMaster does not run in between, so
            // a returning master keeps the role.
            mem->peer = 0;
            sendRoom(*r, Message(MsgType::PlayerLeft).set("actor", int32_t(actor)).set("inactive", true), actor);
        }
        mem->peer = p.id;
        // A client that rebuilt its views counts their updates from the start, and these would
        // otherwise be dropped as old.
        for (auto& [v, o] : r->objs)
            if (o.owner == actor) r->lastSeq.erase(v);
        leaveLobby(p);
        p.room = r;
        p.actor = actor;
        r->emptySince = -1;
        log("room: \"" + r->name + "\" actor " + std::to_string(actor) + " rejoined");
        // Needs the seat to be connected already: if nobody else is, the returning player becomes
        // master. It also comes before the snapshot, which names the master.
        pickMaster(*r);
        sendSnapshot(p, *r, *mem, JoinOp::Rejoin);
        sendRoom(*r, Message(MsgType::PlayerEntered).set("actor", int32_t(actor)).set("user", p.user), actor);
        lobbyUpdate(*r);
    }

    Room* roomOf(Peer& p) { return p.room; }

    // Sorts messages by phase: Hello first, then what works without a seat, then joins, then what
    // needs a room. One sent in the wrong phase is a strike. The handlers dereference required
    // fields without a check, so decodeMessage must have refused a message that lacks them.
    void onMessage(Peer& p, uint8_t channel, const Message& m) {
        if (!p.hello) {
            if (m.type != MsgType::Hello) return reject(p, std::string(msgTypeName(m.type)) + " before Hello");
            return onHello(p, m);
        }
        // Anything but a state update has to arrive, and in order; an update may be lost, since a
        // newer one replaces it.
        if (channel == ChannelUnreliable && m.type != MsgType::Serialize)
            return reject(p, std::string(msgTypeName(m.type)) + " on the unreliable channel");
        switch (m.type) {
            case MsgType::Hello: return reject(p, "second Hello");
            case MsgType::TimeSync:
                // ct goes back unchanged, so the client can measure the round trip on its own
                // clock and relate it to st.
                return send(p.id, Message(MsgType::TimeSyncReply).set("ct", *m.number("ct")).set("st", now()));
            case MsgType::SetTimeout:
                // Held between 1 and 60 seconds: a request for 200 becomes 1000.
                return net.setPeerTimeoutMs(p.id, static_cast<int>(std::clamp<int64_t>(*m.integer("ms"), 1000, 60000)));
            case MsgType::JoinLobby: {
                if (p.room) return reject(p, "JoinLobby inside a room");
                enterLobby(p);
                // The full list goes in as many messages as the packet cap needs, all before LobbyJoined.
                ValueArray list;
                size_t bytes = 0;
                auto flush = [&] {
                    send(p.id, Message(MsgType::RoomList).set("full", true).set("rooms", std::move(list)));
                    list.clear();
                    bytes = 0;
                };
                std::vector<Room*> shown;
                for (auto& [k, r] : rooms)
                    if (r->app == p.app && listable(*r)) shown.push_back(r.get());
                std::sort(shown.begin(), shown.end(), [](Room* a, Room* b) { return a->name < b->name; });
                for (Room* r : shown) {
                    Value e = entryOf(*r, false);
                    size_t n = encodeValue(e).size();
                    // The 1024 bytes leave space for the message around the entries. The empty
                    // check keeps a large first entry from sending an empty list ahead of itself.
                    if (!list.empty() && bytes + n > MaxPacketBytes - 1024) flush();
                    bytes += n;
                    list.push_back(std::move(e));
                }
                // Also runs with nothing left to send, so a lobby without rooms still gets one
                // full, empty list.
                flush();
                return send(p.id, Message(MsgType::LobbyJoined));
            }
            default: break;
        }
        if (auto op = joinOpOf(m.type)) return onJoin(p, m, *op);
        Room* r = roomOf(p);
        if (!r) return reject(p, std::string(msgTypeName(m.type)) + " outside a room");
        switch (m.type) {
            case MsgType::LeaveRoom: return leaveRoom(p, m.boolean("inactive").value_or(false), true);
            case MsgType::SetProps: return onSetProps(p, *r, m);
            case MsgType::SetFlags: return onSetFlags(p, *r, m);
            case MsgType::Rpc: return onRpc(p, *r, m);
            case MsgType::Instantiate: return onInstantiate(p, *r, m);
            case MsgType::Destroy: return onDestroy(p, *r, m);
            case MsgType::DestroyPlayerObjects: return onDestroyPlayerObjects(p, *r, m);
            case MsgType::Ownership: return onOwnership(p, *r, m);
            case MsgType::Serialize: return onSerialize(p, *r, m, channel);
            default: return reject(p, std::string("unexpected ") + msgTypeName(m.type));
        }
    }

    void onHello(Peer& p, const Message& m) {
        auto proto = m.integer("proto");
        const std::string* app = m.string("app");
        const std::string* user = m.string("user");
        if (*proto != ProtocolVersion) return turnAway(p, "protocol version mismatch");
        if (app->empty() || !printable(*app)) return turnAway(p, "bad app version");
        if (user->empty() || !printable(*user)) return turnAway(p, "bad user id");
        p.hello = true;
        p.app = *app;
        p.user = *user;
        // The timeout is optional; without it the default set on connection stays.
        if (auto t = m.integer("timeout")) net.setPeerTimeoutMs(p.id, static_cast<int>(std::clamp<int64_t>(*t, 1000, 60000)));
        send(p.id, Message(MsgType::Welcome).set("st", now()));
    }

    // A peer that cannot say a proper Hello is told why and let go.
    void turnAway(Peer& p, const std::string& cause) {
        log("room: rejected peer " + std::to_string(p.id) + ": " + cause);
        send(p.id, Message(MsgType::Rejected).set("cause", cause.substr(0, MaxTextBytes)));
        // Pushes the reason out before the link is closed.
        net.flush();
        // Copied because forgetPeer destroys p.
        PeerId id = p.id;
        forgetPeer(id);
        net.disconnect(id);
    }
    // A message that breaks its type's fields; a join request still gets its answer.
    void malformed(Peer& p, std::optional<MsgType> type, const std::string& why) {
        if (!p.hello && type == MsgType::Hello) return turnAway(p, "bad Hello (" + why + ")");
        reject(p, "malformed: " + why);
        // A peer inside a room gets the strike alone, as in onJoin. Without a readable type there
        // is no request to answer.
        if (!p.hello || p.room || !type) return;
        if (auto op = joinOpOf(*type)) joinFailed(p, *op, ErrorCode::BadRequest, "bad request");
    }

    void onSetProps(Peer& p, Room& r, const Message& m) {
        const ValueMap* props = m.map("props");
        std::string why;
        if (!validProps(*props, why)) return reject(p, "bad SetProps " + why);
        size_t count = r.props.size();
        // Only new keys add to the count, and removals in the same message do not make room.
        // Example: with 10 stored, changing one, adding one and removing one counts as 11.
        for (auto& [k, v] : *props) count += v.isNull() ? 0 : !r.props.count(k);
        // Checked before the first change, so a rejected message leaves the properties as they
        // were.
        if (count > MaxProps) return reject(p, "too many room properties");
        bool lobbyVisible = false;
        for (auto& [k, v] : *props) {
            if (v.isNull()) r.props.erase(k);
            else r.props[k] = v;
            lobbyVisible |= r.lobbyKeys.count(k) != 0;
        }
        // The sender is left out because it updates its own copy when it makes the change.
        sendRoom(r, Message(MsgType::PropsChanged).set("props", *props), p.actor);
        if (lobbyVisible) lobbyUpdate(r);
    }

    void onSetFlags(Peer& p, Room& r, const Message& m) {
        // A flag missing from the message keeps its value, and the broadcast carries both.
        if (auto o = m.boolean("open")) r.open = *o;
        if (auto v = m.boolean("visible")) r.visible = *v;
        log("room: \"" + r.name + "\" open " + (r.open ? "yes" : "no") + ", visible " + (r.visible ? "yes" : "no"));
        sendRoom(r, Message(MsgType::FlagsChanged).set("open", r.open).set("visible", r.visible), p.actor);
        lobbyUpdate(r);
    }

    // Ids 1 to 999 are scene views, which the server holds no record of, so they are taken as
    // known.
    bool viewKnown(Room& r, int64_t view) { return (view > 0 && view < ViewIdsPerActor) || r.objs.count(static_cast<int>(view)); }

    void onRpc(Peer& p, Room& r, const Message& m) {
        auto view = m.integer("view");
        const std::string* method = m.string("method");
        const ValueArray* args = m.array("args");
        auto target = m.integer("target");
        if (!target || method->empty()) return reject(p, "bad Rpc");
        // Calls racing a destroy are normal traffic: dropped, but not held against the sender.
        if (!viewKnown(r, *view)) return log("room: dropped an Rpc for unknown view " + std::to_string(*view));
        Message out(MsgType::Rpc);
        out.set("view", int32_t(*view)).set("method", *method).set("args", *args).set("sender", int32_t(p.actor)).set("st", now());
        // Goes to the others whatever the target, since for RpcTarget::All the sender runs its own
        // copy. The actor and the time come from the server, not from the message.
        sendRoom(r, out, p.actor);
    }

    void onInstantiate(Peer& p, Room& r, const Message& m) {
        auto view = m.integer("view");
        const std::string* tpl = m.string("tpl");
        const ValueArray* data = m.array("data");
        if (tpl->empty()) return reject(p, "bad Instantiate");
        // With 1000 ids per actor, actor 3 may use 3001 to 3999: lo is 3 x 1000 + 1 and hi is lo +
        // 998. Separate ranges let clients choose ids without asking first.
        int64_t lo = int64_t(p.actor) * ViewIdsPerActor + 1, hi = lo + ViewIdsPerActor - 2;
        if (*view < lo || *view > hi) return reject(p, "view id " + std::to_string(*view) + " outside the sender's range");
        if (r.objs.count(static_cast<int>(*view))) return reject(p, "view id " + std::to_string(*view) + " in use");
        int owned = 0;
        // Counted by owner, so an object handed over weighs on its new owner.
        for (auto& [v, o] : r.objs) owned += o.owner == p.actor;
        if (owned >= cfg.maxObjectsPerActor) return reject(p, "too many live objects");
        Obj o;
        o.view = static_cast<int>(*view);
        o.tpl = *tpl;
        if (auto* v = m.get("pos", Kind::Vec3)) o.pos = v->asVec3();
        if (auto* v = m.get("rot", Kind::Vec3)) o.rot = v->asVec3();
        o.group = static_cast<int>(m.integer("group").value_or(0));
        if (data) o.data = *data;
        o.creator = o.owner = p.actor;
        o.takeover = m.boolean("takeover").value_or(false);
        r.objs[o.view] = o;
        r.order.push_back(o.view);
        // View 3005 of actor 3 gives 3005 - 3001 + 2 = 6. Taking the maximum keeps the offset from
        // going back when a lower id comes later.
        if (Member* mem = r.member(p.actor)) mem->nextView = std::max(mem->nextView, static_cast<int>(*view - lo) + 2);
        sendRoom(r, instantiateMsg(o), p.actor);
    }

    // A member that left for good counts as inactive too, which lets the master clear away what it
    // left behind.
    bool ownerInactive(Room& r, int owner) {
        Member* m = r.member(owner);
        return !m || m->peer == 0;
    }

    void onDestroy(Peer& p, Room& r, const Message& m) {
        auto view = m.integer("view");
        auto it = r.objs.find(static_cast<int>(*view));
        if (it == r.objs.end()) return refuse(p, "destroy", static_cast<int>(*view), 0, "no such view");
        int owner = it->second.owner;
        // The master's right lasts while the owner is away; once the owner has rejoined, the
        // master is refused like anyone else.
        if (owner != p.actor && !(p.actor == r.master && ownerInactive(r, owner)))
            return refuse(p, "destroy", it->first, owner, "not the owner");
        sendPendingOf(r, it->first);
        r.objs.erase(it);
        r.order.erase(std::remove(r.order.begin(), r.order.end(), static_cast<int>(*view)), r.order.end());
        r.lastSeq.erase(static_cast<int>(*view));
        sendRoom(r, Message(MsgType::Destroy).set("view", int32_t(*view)), p.actor);
    }

    void onDestroyPlayerObjects(Peer& p, Room& r, const Message& m) {
        auto actor = m.integer("actor");
        if (*actor != p.actor && !(p.actor == r.master && ownerInactive(r, static_cast<int>(*actor))))
            return refuse(p, "destroyPlayerObjects", 0, static_cast<int>(*actor), "not allowed");
        destroyOwned(r, static_cast<int>(*actor));
    }

    void onOwnership(Peer& p, Room& r, const Message& m) {
        auto view = m.integer("view");
        auto take = m.boolean("take");
        if (!take) return reject(p, "bad Ownership");
        auto it = r.objs.find(static_cast<int>(*view));
        if (it == r.objs.end()) return refuse(p, "ownership", static_cast<int>(*view), 0, "no such view");
        Obj& o = it->second;
        int to = 0;
        if (*take) {
            if (!o.takeover) return refuse(p, "ownership", o.view, o.owner, "takeover not allowed");
            to = p.actor;
        } else {
            auto actor = m.integer("actor");
            // An inactive seat may receive the object, but an actor who has left for good may not.
            if (!actor || !r.member(static_cast<int>(*actor))) return reject(p, "transfer to an unknown actor");
            if (o.owner != p.actor) return refuse(p, "ownership", o.view, o.owner, "only the owner may transfer");
            to = static_cast<int>(*actor);
        }
        sendPendingOf(r, o.view);
        o.owner = to;
        // The new owner numbers updates with its own counter, which may lag behind: after 500 from
        // the old owner, a 1 from the new one would be dropped.
        r.lastSeq.erase(o.view);
        // Goes to the sender as well, confirming the owner it has already set locally.
        sendRoom(r, Message(MsgType::Ownership).set("view", int32_t(o.view)).set("owner", int32_t(to)));
    }

    void onSerialize(Peer& p, Room& r, const Message& m, uint8_t channel) {
        auto view = m.integer("view");
        auto seq = m.integer("seq");
        const ValueArray* data = m.array("data");
        // Stays 0 for an unknown view and so matches no actor, which also keeps lastSeq from
        // gaining entries for views that do not exist.
        int owner = 0;
        if (auto it = r.objs.find(static_cast<int>(*view)); it != r.objs.end()) owner = it->second.owner;
        else if (*view > 0 && *view < ViewIdsPerActor) owner = r.master;
        if (owner != p.actor) return;  // streams from a non-owner are dropped quietly: they race ownership changes
        auto& last = r.lastSeq[static_cast<int>(*view)];
        // A missing entry reads as 0, so numbering has to start at 1. Unreliable updates can
        // arrive twice or out of order: after a 7, a late 6 or a second 7 is dropped.
        if (*seq <= last) return;
        last = *seq;
        Message out(MsgType::Serialize);
        out.set("view", int32_t(*view)).set("seq", *seq).set("data", *data).set("owner", int32_t(p.actor)).set("st", now());
        // Reliable updates are not held, so no later one replaces them here.
        if (channel != ChannelUnreliable) return sendRoom(r, out, p.actor, channel);
        uint64_t k = pendingKey(r, static_cast<int>(*view));
        if (auto it = pendingIndex.find(k); it != pendingIndex.end()) {
            pending[it->second].msg = std::move(out);
            pending[it->second].exceptActor = p.actor;
            ++superseded;
            return;
        }
        pendingIndex.emplace(k, pending.size());
        pending.push_back({r.serial, p.actor, std::move(out)});
    }
    // The serial fills the upper 32 bits and the view the lower: serial 2 and view 3001 give 2 x
    // 2^32 + 3001. The unsigned cast keeps a negative id from spilling into the serial.
    static uint64_t pendingKey(const Room& r, int view) { return (r.serial << 32) | static_cast<uint32_t>(view); }
    // A held update goes out before what changes its view (a destroy, a new owner), as it would have unheld.
    void sendPendingOf(Room& r, int view) {
        auto it = pendingIndex.find(pendingKey(r, view));
        if (it == pendingIndex.end()) return;
        PendingUpdate& u = pending[it->second];
        sendRoom(r, u.msg, u.exceptActor, ChannelUnreliable);
        u.serial = 0;
        pendingIndex.erase(it);
    }
    void sendPending() {
        for (PendingUpdate& u : pending) {
            if (!u.serial) continue;
            auto r = roomsBySerial.find(u.serial);
            if (r != roomsBySerial.end()) sendRoom(*r->second, u.msg, u.exceptActor, ChannelUnreliable);
        }
        pending.clear();
        pendingIndex.clear();
    }

    // ---- time-driven clean-up
    void tick() {
        double t = now();
        // Clean-up runs at most ten times a second, however often service() is called.
        if (t - lastTick < 0.1) return;
        lastTick = t;
        // Due rooms are collected first because expire() adds new entries, and by serial because
        // one room may be listed twice and be gone by its second turn.
        std::vector<uint64_t> due;
        while (!expiries.empty() && expiries.top().at < t) {
            due.push_back(expiries.top().serial);
            expiries.pop();
        }
        for (uint64_t serial : due)
            if (auto it = roomsBySerial.find(serial); it != roomsBySerial.end()) expire(*it->second, t);
    }
    // Seats past their time-to-live go, then the room if nobody is left; what is still pending is
    // looked at again when it falls due.
    void expire(Room& r, double t) {
        for (auto it = r.members.begin(); it != r.members.end();) {
            // A reconnected seat has a peer and stays, whatever its old inactiveSince says.
            if (!it->second.peer && (t - it->second.inactiveSince) * 1000.0 > r.playerTtlMs) {
                log("room: \"" + r.name + "\" actor " + std::to_string(it->first) + " seat expired");
                it = r.members.erase(it);
            } else {
                ++it;
            }
        }
        bool idle = r.activeCount() == 0;
        // Nobody being connected is not enough: either no seat is left, or emptyTtlMs has passed
        // since the last member went. removeRoom frees r, so nothing may follow it.
        if (idle && (r.members.empty() || (r.emptySince >= 0 && (t - r.emptySince) * 1000.0 > r.emptyTtlMs)))
            return removeRoom(r.key);
        // HUGE_VAL stands for nothing to wait for; the next member to go inactive schedules a new
        // check.
        double next = HUGE_VAL;
        for (auto& [a, m] : r.members)
            if (!m.peer) next = std::min(next, m.inactiveSince + r.playerTtlMs / 1000.0);
        if (idle && r.emptySince >= 0) next = std::min(next, r.emptySince + r.emptyTtlMs / 1000.0);
        if (next != HUGE_VAL) scheduleCheck(r, next);
    }

    void handle(TransportEvent& ev) {
        switch (ev.type) {
            case TransportEvent::Type::Connected: {
                Peer p;
                p.id = ev.peer;
                peers[ev.peer] = p;
                net.setPeerTimeoutMs(ev.peer, cfg.defaultTimeoutMs);
                return;
            }
            case TransportEvent::Type::Disconnected: {
                auto it = peers.find(ev.peer);
                // Not found after turnAway, a kick or a replaced connection, where the record was
                // erased first.
                if (it == peers.end()) return;
                if (it->second.room)
                    log("room: peer " + std::to_string(ev.peer) + " disconnected");
                dropPeer(ev.peer);
                return;
            }
            case TransportEvent::Type::Received: break;
        }
        auto it = peers.find(ev.peer);
        if (it == peers.end()) return;
        Peer& p = it->second;
        if (p.kick) return;
        double t = now();
        if (t - p.windowStart >= 1.0) {
            p.windowStart = t;
            p.windowCount = 0;
            p.windowWarned = false;
        }
        // Counted before decoding, so a flood costs little work. With a limit of 100, the 101st
        // message in a window adds one strike and the rest of that window is dropped silently.
        if (++p.windowCount > cfg.messagesPerSecond) {
            if (!p.windowWarned) {
                p.windowWarned = true;
                reject(p, "over the message rate");
            }
            return;
        }
        std::string why;
        std::optional<MsgType> type;
        auto m = decodeMessage(ev.data.data(), ev.data.size(), &why, &type);
        if (!m) return malformed(p, type, why);
        if (!isClientMessage(m->type)) return reject(p, std::string("server-only message ") + msgTypeName(m->type));
        ++handled;
        onMessage(p, ev.channel, *m);
    }
    void kickAbusers() {
        std::vector<PeerId> out;
        out.swap(kicked);
        for (PeerId id : out) {
            dropPeer(id);
            net.disconnect(id);
        }
    }
};

RoomServer::RoomServer(ServerTransport& transport, ServerConfig cfg) : impl_(std::make_unique<Impl>(transport, std::move(cfg))) {}
RoomServer::~RoomServer() = default;

void RoomServer::service(int waitMs) {
    impl_->events.clear();
    impl_->net.poll(impl_->events, waitMs);
    for (auto& ev : impl_->events) impl_->handle(ev);
    // Comes before kicks and expiries, since those can remove a room, and an update still held for
    // a removed room is not sent.
    impl_->sendPending();
    impl_->kickAbusers();
    impl_->tick();
    impl_->net.flush();
}

double RoomServer::serverTime() const { return impl_->now(); }
size_t RoomServer::roomCount() const { return impl_->rooms.size(); }
size_t RoomServer::peerCount() const { return impl_->peers.size(); }
bool RoomServer::hasRoom(const std::string& app, const std::string& name) const { return impl_->rooms.count(key(app, name)) != 0; }
uint64_t RoomServer::messagesHandled() const { return impl_->handled; }
// Adds the updates the transport reports as superseded to those replaced while held here.
uint64_t RoomServer::updatesSuperseded() const { return impl_->superseded + impl_->net.updatesSuperseded(); }

}  // namespace engine::room
