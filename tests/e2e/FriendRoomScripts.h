#pragma once
// Script lines that take a player from the home screen's Battle page into a friend room: one
// creates the room for its saved code, the other types the code and joins. at: the first click,
// in game seconds (the home screen shows at 8 s).
#include <sstream>
#include <string>

namespace FriendRoomScripts {

inline std::string at(double t, const std::string& command) {
    std::ostringstream o;
    o << "at " << t << " " << command << "\n";
    return o.str();
}

inline std::string Create(double t = 8.5) {
    return at(t, "click Canvas/MenuBattle/BtnPlayWithFriend") + at(t + 0.2, "click Canvas/MenuPlayWithFriend/Box/BtnCreateRoom");
}

inline std::string Join(const std::string& code, double t = 8.5) {
    return at(t, "click Canvas/MenuBattle/BtnPlayWithFriend") + at(t + 0.2, "click Canvas/MenuPlayWithFriend/Box/BtnJoinRoom") +
           at(t + 0.4, "type Canvas/MenuPlayWithFriendJoinRoom/Box/inputFieldCode " + code) +
           at(t + 0.6, "click Canvas/MenuPlayWithFriendJoinRoom/Box/BtnJoin");
}

}  // namespace FriendRoomScripts
