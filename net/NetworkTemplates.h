#pragma once
// What a peer may create on this client in a match: the networked templates of the battle (the
// catalogue's units, spells and towers, the battle's own objects, and the projectiles, blasts and
// effects those create in turn). The room client drops a peer's creation of any other template.
#include <set>
#include <string>

namespace engine::room {
class RoomClient;
}

class NetworkTemplates {
public:
    // Found once per asset root: every template named by the unit catalogue, the battle scene and
    // the battle's own creations, followed through the templates they name; of those, each whose
    // root carries a NetworkView.
    static const std::set<std::string>& Battle();
    // Hands the list to the room client before it meets a peer.
    static void AllowOn(engine::room::RoomClient& client);
};
