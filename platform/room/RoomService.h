#pragma once
// The game's one room client. Created on first use; its service() runs in the frame's room-service
// phase, on the engine's unscaled clock, and it builds instantiated objects from templates.
#include "platform/room/RoomClient.h"

namespace engine::room {

class RoomService {
public:
    static RoomClient& client();
};

}  // namespace engine::room
