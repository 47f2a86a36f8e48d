#pragma once
// A one-line text entry. A tap focuses it; while focused it takes the typed text, Backspace
// deletes, Return (or a press elsewhere) ends the edit. characterLimit counts code points (0: none).
#include <string>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Applies the limit and the content type; raises onValueChanged when the text changes.
    void setText(const std::string& t);
    bool isFocused() const { return focused_; }
    void activateInputField();
    void deactivateInputField();

    void fields(Fields& f) override;
    void describe(Description& d) const override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onPointerClick(PointerEventData& e) override;
    void onDeselect() override;

private:
    std::string filter(const std::string& in) const;
    void refresh();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
