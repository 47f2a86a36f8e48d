#pragma once
// The friend panel: create a room under the own code, or go to the code panel to join a friend's;
// share an invitation with the own code.
#include <string>

#include "net/OnlinePanel.h"

namespace engine {
class Text;
}

class MenuPlayWithFriend : public OnlinePanel {
public:
    engine::Ref<engine::Text> txtTitle, txtRoomCode, txtRoomCodeCounter, txtConnectFriendWith, txtCreateRoom,
        txtJoinRoom;
    engine::Ref<engine::GameObject> menuPlayWithFriendJoinRoom;
    static inline bool IS_CREATE_ROOM = false;
    static inline std::string STR_JOIN_ROOM_CODE;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void SetTxtLAll() override;
    void OnClick_CreateRoom();
    void OnClick_JoinRoom();
    void OnClickBack();
    void shareOnWhatsapp();
    void normalShare();

    // The invitation with the own code; the store's host is a setting.
    static std::string InvitationText(int code);
    static constexpr const char* InvitationSubject = "Join me!";
};
