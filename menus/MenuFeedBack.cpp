/*
 * Drives the feedback form and the thank-you panel that follows it. Each change to the input runs
 * through MessageChanged, which sets the hint, the submit sprite and the label's ink together, so
 * the three agree. Submitting shows the thanks panel, stores the text with the player's profile,
 * flags it unsent and then queues the request. The thanks panel's OK closes itself, the form and
 * the rate-us popup in one go, and pressing back on the form takes the same path while that panel
 * is up.
 */
#include "menus/MenuFeedBack.h"

#include "core/LabelInk.h"
#include "core/PlayerProfileManager.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/MenuRateUs.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/HttpRequestHandler.h"

KR_COMPONENT(MenuFeedBack);
KR_COMPONENT(MenuFeedBackThanks);

using S = StringConstants;

void MenuFeedBack::fields(engine::Fields& f) {
    f("menuFeedBackThanks", menuFeedBackThanks);
    f("txtFeedBack", txtFeedBack);
    f("txtFeedBackNote", txtFeedBackNote);
    f("txtFeedBackMsgHint", txtFeedBackMsgHint);
    f("txtFeedBackMsg", txtFeedBackMsg);
    f("txtSubmit", txtSubmit);
    f("grayScale", grayScale);
    f("imgSubmit", imgSubmit);
}

void MenuFeedBack::awake() {
    expose("OnClickSumit", &MenuFeedBack::OnClickSumit);
    expose("OnClickBack", &MenuFeedBack::OnClickBack);
    // The sprite the button was loaded with is kept before MessageChanged can swap in the grey
    // one; it is the only copy from which the active look can be restored.
    if (imgSubmit) submitSprite_ = imgSubmit->sprite;
    if (auto* in = txtFeedBackMsg.get()) {
        in->onValueChanged.add([this](const std::string& t) { MessageChanged(t); }, this);
        in->onEndEdit.add([this](const std::string& t) { MessageChanged(t); }, this);
    }
}

void MenuFeedBack::start() { SetTxtLAll(); }
void MenuFeedBack::onEnable() { SetTxtLAll(); }

void MenuFeedBack::SetTxtLAll() {
    S::SetText(txtFeedBack.get(), S::Feedback);
    S::SetText(txtFeedBackNote.get(), S::Feedback_Note);
    S::SetText(txtSubmit.get(), S::Submit);
    // Runs again on the text already typed, so that the hint and the button match it after a
    // refresh; a missing input field counts as empty.
    MessageChanged(txtFeedBackMsg ? txtFeedBackMsg->text() : std::string());
}

void MenuFeedBack::MessageChanged(const std::string& text) {
    S::SetText(txtFeedBackMsgHint.get(), text.empty() ? S::Feedback_hint : std::string(" "));
    if (imgSubmit) imgSubmit->setSprite(text.empty() ? grayScale : submitSprite_);
    // White reads on the green face only: on the grey one the label is ink, without its rim.
    if (text.empty()) LabelInk::onLight(txtSubmit.get());
    else LabelInk::onDark(txtSubmit.get());
}

// The panel shows at once and does not wait for the request. The order below matters: the queue
// call passes only the kind of request and no text, so the message and its unsent flag are stored
// first. Without a handler both simply stay stored.
void MenuFeedBack::OnClickSumit() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (menuFeedBackThanks) menuFeedBackThanks->gameObject()->setActive(true);
    // Kept as typed; the request carries it as a JSON value, so no character of it is ever read as markup.
    PlayerProfileManager::PlayerFeedbackMessage(txtFeedBackMsg ? txtFeedBackMsg->text() : std::string());
    // Unsent until the server says OK; a later start sends it again.
    PlayerProfileManager::FeedbackUnsent(true);
    if (HttpRequestHandler* h = HttpRequestHandler::Instance) h->addHttpRequest(HTTP_STATE::FEEDBACK_API);
}

void MenuFeedBack::OnClickBack() {
    // With the thanks panel up, back counts as its OK, so the form and the popup behind it close
    // too, and the click sound is played there rather than twice.
    if (menuFeedBackThanks && menuFeedBackThanks->gameObject()->activeSelf()) {
        menuFeedBackThanks->OnClickOk();
        return;
    }
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
}

// ---- the thank-you panel --------------------------------------------------------------------------

void MenuFeedBackThanks::fields(engine::Fields& f) {
    f("menuFeedBack", menuFeedBack);
    f("menuRateus", menuRateus);
    f("txtFeedBack", txtFeedBack);
    f("txtFeedBackRec", txtFeedBackRec);
    f("txtFeedBackThanks", txtFeedBackThanks);
    f("txtOk", txtOk);
}

void MenuFeedBackThanks::awake() { expose("OnClickOk", &MenuFeedBackThanks::OnClickOk); }
void MenuFeedBackThanks::start() { SetTxtLAll(); }
void MenuFeedBackThanks::onEnable() { SetTxtLAll(); }

void MenuFeedBackThanks::SetTxtLAll() {
    S::SetText(txtFeedBack.get(), S::ThankYou);
    S::SetText(txtFeedBackRec.get(), S::Feedback_Received);
    S::SetText(txtFeedBackThanks.get(), S::Thanks_for_your_feedback);
    S::SetText(txtOk.get(), S::Ok);
}

void MenuFeedBackThanks::OnClickOk() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
    if (menuFeedBack) menuFeedBack->gameObject()->setActive(false);
    // Goes through Close rather than just hiding the popup, because Close also gives the result
    // screen its icons back.
    if (MenuRateUs* r = menuRateus.get()) r->Close();
}
