#pragma once
// A networked object as the room client keeps it: id, owner, the remote-call tables of its
// components and its observed components. Scene views have fixed ids; instantiated views come
// from RoomClient::instantiate or from a peer's creation.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Rpc.h"
#include "platform/engine/Value.h"
#include "platform/room/wire/RoomTypes.h"

namespace engine {
class GameObject;
}

namespace engine::room {

class RoomClient;

struct MessageInfo {
    int senderActor = 0;
    double serverTime = 0;
};

// Writing: the owner fills it; reading: the copies take the values in the same order.
class SerializeStream {
public:
    explicit SerializeStream(bool writing, engine::ValueArray values = {}) : writing_(writing), values_(std::move(values)) {}
    bool isWriting() const { return writing_; }
    bool isReading() const { return !writing_; }
    void sendNext(engine::Value v) { values_.push_back(std::move(v)); }
    // The next value, or null past the end.
    engine::Value receiveNext() { return pos_ < values_.size() ? values_[pos_++] : engine::Value(); }
    // The next value if it is a finite float; false (the caller drops the update) otherwise.
    bool receiveFloat(float& out);
    size_t count() const { return values_.size(); }
    const engine::ValueArray& values() const { return values_; }

private:
    bool writing_;
    engine::ValueArray values_;
    size_t pos_ = 0;
};

class Observed {
public:
    virtual ~Observed() = default;
    virtual void serialize(SerializeStream& stream, const MessageInfo& info) = 0;
};

class View {
public:
    int id() const { return id_; }
    int ownerActor() const { return owner_; }
    int creatorActor() const { return creator_; }
    bool isSceneView() const { return scene_; }
    // Scene views belong to the master client; offline, everything is this client's.
    bool isMine() const;
    bool takeoverAllowed() const { return takeover_; }
    const std::string& templateName() const { return template_; }
    const engine::ValueArray& instantiationData() const { return data_; }
    Vec3 position() const { return pos_; }
    Vec3 rotation() const { return rot_; }
    int group() const { return group_; }
    RoomClient& client() const { return *client_; }

    SyncMode syncMode = SyncMode::Off;
    // The engine object built for this view, if any (set by the spawner).
    engine::GameObject* gameObject = nullptr;

    void rpc(const std::string& method, RpcTarget target, engine::ValueArray args = {});
    // Takeover: the local owner changes at once; the server refuses views created without takeover.
    void requestOwnership();
    void transferOwnership(int actor);

    void addRpcTable(const engine::RpcTable* t);
    void removeRpcTable(const engine::RpcTable* t);
    void addObserved(Observed* o);
    void removeObserved(Observed* o);
    const std::vector<const engine::RpcTable*>& rpcTables() const { return tables_; }
    const std::vector<Observed*>& observed() const { return observed_; }

private:
    friend class RoomClient;
    RoomClient* client_ = nullptr;
    int id_ = 0;
    int owner_ = 0;
    int creator_ = 0;
    bool scene_ = false;
    bool takeover_ = false;
    std::string template_;
    engine::ValueArray data_;
    Vec3 pos_, rot_;
    int group_ = 0;
    std::vector<const engine::RpcTable*> tables_;
    std::vector<Observed*> observed_;
    // Serialisation state.
    int64_t sendSeq_ = 0;
    int64_t recvSeq_ = 0;
    engine::ValueArray lastSent_;
    bool finalPending_ = false;
};

}  // namespace engine::room
