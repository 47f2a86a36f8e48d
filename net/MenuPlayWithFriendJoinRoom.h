#pragma once
// The code panel of a friend room: type the friend's code, JOIN once it has six characters.
#include "net/OnlinePanel.h"
#include "platform/engine/Math.h"

namespace engine {
class Text;
class Image;
class InputField;
}  // namespace engine

class MenuPlayWithFriendJoinRoom : public OnlinePanel {
public:
    engine::Ref<engine::InputField> inputFieldCode;
    // The JOIN button's inactive and active look (colours: the game has no button art).
    engine::Color imgButtonGray{0.45f, 0.47f, 0.50f, 1};
    engine::Color imgButtonYellow{0.98f, 0.78f, 0.18f, 1};
    engine::Ref<engine::Image> imgButtonBG;
    bool isButtonActive = false;
    engine::Ref<engine::Text> txtJoinRoom, txtRoomCode, txtEnterPrivetCodeHere, txtJoin;

    static constexpr int MinCodeLength = 6;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void SetTxtLAll() override;
    void CheckInputFieldCodeCount();
    void OnClickJoin();
    void OnClickBack();

private:
    void setButton(bool active);
};
