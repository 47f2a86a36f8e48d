#pragma once
// The code panel of a friend room: type the friend's code, JOIN once it has six characters.
#include <string>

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
    // The JOIN button's inactive and active look: the house's grey and yellow button art.
    std::string imgButtonGray = "ui_button_grey";
    std::string imgButtonYellow = "ui_button_yellow";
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
