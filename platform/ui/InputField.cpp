/*
 * Keeps one line of text that typing and callers both change through setText, which filters, cuts,
 * updates the visible text and then notifies. Focus and the EventSystem's selection move together:
 * gaining focus selects the object, and losing the selection, pressing Return or being disabled
 * all end the edit through deactivateInputField.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Utf8.h"

namespace engine {

KR_COMPONENT(InputField);

void InputField::fields(Fields& f) {
    Selectable::fields(f);
    f("text", text_);
    f("textComponent", textComponent);
    f("placeholder", placeholder);
    f("characterLimit", characterLimit);
    f("contentType", contentType);
    f("readOnly", readOnly);
}

void InputField::describe(Description& d) const {
    d.text("text", text_).flag("focused", focused_);
    Selectable::describe(d);
}

// fields() binds text_ directly, past setText, so the label and placeholder are brought in line
// here, without onValueChanged.
void InputField::start() { refresh(); }

std::string InputField::filter(const std::string& in) const {
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        if (c == '\n' || c == '\r' || c == '\t') continue;  // one line
        bool ascii = c < 0x80;
        bool digit = c >= '0' && c <= '9';
        switch (contentType) {
            case ContentType::Standard: out += in[i]; break;
            case ContentType::IntegerNumber:
                // A minus counts as leading while nothing has been kept: "a-5" gives "-5", "1-2"
                // gives "12".
                if (digit || (c == '-' && out.empty())) out += in[i];
                break;
            case ContentType::DecimalNumber:
                if (digit || c == '.' || (c == '-' && out.empty())) out += in[i];
                break;
            case ContentType::Alphanumeric:
                if (ascii && (digit || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'))) out += in[i];
                break;
        }
    }
    return out;
}

void InputField::setText(const std::string& t) {
    std::string v = filter(t);
    // Cut after filtering, so dropped characters use up none of the limit: with 3, integer input
    // "1a2b3" becomes "123".
    if (characterLimit > 0) v = utf8::prefix(v, static_cast<size_t>(characterLimit));
    if (v == text_) return;
    text_ = v;
    refresh();
    onValueChanged.invoke(text_);
}

void InputField::refresh() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::activateInputField() {
    if (focused_ || !isInteractable() || readOnly) return;
    focused_ = true;
    EventSystem::setSelected(gameObject());
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection, whose change calls back through onDeselect; the guard above
    // then stops a second onEndEdit.
    focused_ = false;
    if (EventSystem::selected() == gameObject()) EventSystem::setSelected(nullptr);
    onEndEdit.invoke(text_);
}

void InputField::onPointerClick(PointerEventData&) { activateInputField(); }

void InputField::onDeselect() { deactivateInputField(); }

void InputField::onDisable() {
    Selectable::onDisable();
    deactivateInputField();
}

void InputField::update() {
    Selectable::update();
    if (!focused_) return;
    std::string t = text_;
    if (Input::getKeyDown(KeyCode::Backspace)) utf8::popBack(t);
    t += Input::inputString();
    // An unchanged text returns early in setText, so idle frames raise nothing. Return is handled
    // afterwards, so onEndEdit carries this frame's typing.
    setText(t);
    if (Input::getKeyDown(KeyCode::Return)) deactivateInputField();
}

}  // namespace engine
