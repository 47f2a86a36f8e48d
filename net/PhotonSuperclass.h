#pragma once
// The base of every networked battle object: who runs it, who is master, which side it is on, and
// how its remote calls go out. One answer for online, bot and campaign battles.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Value.h"
#include "platform/room/NetworkView.h"
#include "platform/room/View.h"

class PhotonSuperclass : public engine::Component, public engine::room::Observed {
public:
    engine::room::NetworkView* photonView = nullptr;
    bool isAllies_InOfflineMode = true;

    static inline bool isOffline = true;
    static inline bool isMine = true;
    static inline bool isMasterClient = true;
    static inline bool isImAtLeft = true;

    // Whether any connection flag of the online battle is set. Until the battle controller and the
    // battle start exist, only the opponent-connected flag of the game data is read; they add their
    // IS_ONLINE_CONNECTION, IS_ONLINE_BOTH_PLAYER_CONNECTED and isOpponentHeroSpwan here.
    static inline std::function<bool()> battleConnectionFlags;

    // Creation step: offline battles put the room service into offline mode.
    void awake() override;
    void serialize(engine::room::SerializeStream&, const engine::room::MessageInfo&) override {}

    bool isMineUpdated() const;
    bool IsMasterClientUpdated() const { return MasterClientUpdated(); }
    // The master status the battle goes by: the copy taken at the battle start, not the live flag.
    static bool MasterClientUpdated();
    bool IsIAMAtLeftObject() const { return isImAtLeft ? isMineUpdated() : !isMineUpdated(); }
    static bool IsIAMAtLeft() { return isImAtLeft; }
    bool IsImAtLeft() const { return isImAtLeft; }
    static void setIsIAMAtLeft(bool left) { isImAtLeft = left; }

    engine::room::NetworkView* getPhotonView();
    void setPhotonView(engine::room::NetworkView* v) { photonView = v; }
    int getViewId();
    void callRPC(const std::string& method, engine::room::RpcTarget target, engine::ValueArray args = {});

protected:
    // For kinds with their own creation step.
    void findPhotonView();
};
