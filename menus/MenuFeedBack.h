#pragma once
// The feedback form behind the rate-us popup, and its thank-you panel. The typed text goes to the
// server as a value in the request's data, whatever it holds.
#include <string>

#include "core/TextRefresh.h"
#include "platform/engine/Component.h"

namespace engine {
class Image;
class InputField;
class Text;
}  // namespace engine
class MenuFeedBackThanks;
class MenuRateUs;

class MenuFeedBack : public engine::Component, public TextRefresh {
public:
    engine::Ref<MenuFeedBackThanks> menuFeedBackThanks;
    engine::Ref<engine::Text> txtFeedBack, txtFeedBackNote, txtFeedBackMsgHint;
    engine::Ref<engine::InputField> txtFeedBackMsg;
    engine::Ref<engine::Text> txtSubmit;
    engine::Ref<engine::Image> imgSubmit;
    std::string grayScale = "ui_button_grey";  // the disabled look of the submit button

private:
    std::string submitSprite_;

public:

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void SetTxtLAll() override;

    // The hint and the submit look follow whether a message was typed.
    void MessageChanged(const std::string& text);
    void OnClickSumit();
    void OnClickBack();
};

class MenuFeedBackThanks : public engine::Component, public TextRefresh {
public:
    engine::Ref<MenuFeedBack> menuFeedBack;
    engine::Ref<MenuRateUs> menuRateus;
    engine::Ref<engine::Text> txtFeedBack, txtFeedBackRec, txtFeedBackThanks, txtOk;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void SetTxtLAll() override;
    void OnClickOk();
};
