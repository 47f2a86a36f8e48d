/*
 * Drives a text field through focus, typing, deletion and the end of an edit, using simulated
 * taps, text and keys. The fixture builds an image with two text children, wires them to the field
 * and records its two callbacks in `changes` and `ended`. Typed text counts only once a tap has
 * given the field focus, whereas `setText` works without it.
 */
#include "UiFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace engine;

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* g = box("Name", canvas, {0, 0}, {400, 80});
        image(g);
        auto* label = box("Label", g, {0, 0}, {400, 80});
        shown = label->addComponent<Text>();
        // Both texts lie over the whole field, so they ignore rays and the tap lands on the
        // field's own image.
        shown->raycastTarget = false;
        auto* ph = box("Placeholder", g, {0, 0}, {400, 80});
        placeholder = ph->addComponent<Text>();
        placeholder->raycastTarget = false;
        field = g->addComponent<InputField>();
        field->textComponent = shown;
        field->placeholder = placeholder;
        field->onValueChanged.add([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.add([this](const std::string& s) { ended.push_back(s); });
        frames(1);
    }
    void type(const std::string& s) {
        Input::text(s);
        frames(1);
    }
    void key(KeyCode k) {
        Input::keyDown(k);
        Input::keyUp(k);
        frames(1);
        frames(1);
    }
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TapFocusesTypingFillsBackspaceDeletesReturnEnds) {
    type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    tap({960, 540});
    EXPECT_TRUE(field->isFocused());
    type("Héllo");
    EXPECT_EQ(field->text(), "Héllo");
    EXPECT_EQ(shown->text, "Héllo");
    EXPECT_FALSE(placeholder->enabled());
    // "Héllo" is five letters but six bytes, so four deletions counted in bytes would leave half
    // of the é behind.
    key(KeyCode::Backspace);
    key(KeyCode::Backspace);
    key(KeyCode::Backspace);
    key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "H");  // the two-byte é went as one letter
    key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "H");
    // The first change is the whole string, so text typed before the focus raised no callback.
    EXPECT_EQ(changes.front(), "Héllo");
}

TEST_F(InputFieldTest, LimitCountsLettersAndAPressElsewhereEndsTheEdit) {
    field->characterLimit = 4;
    tap({960, 540});
    // Six letters of two bytes each: the limit keeps four letters, which is eight bytes.
    type("Жёлтый");
    EXPECT_EQ(field->text(), "Жёлт");
    tap({100, 100});  // nothing there, but it takes the focus away
    EXPECT_FALSE(field->isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "Жёлт");
    field->setText("");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, NumberFieldsKeepDigitsOnly) {
    field->contentType = InputField::ContentType::IntegerNumber;
    // A minus survives only in front, so the one before the 4 is dropped along with the letter.
    field->setText("12a3-4");
    EXPECT_EQ(field->text(), "1234");
    field->setText("-56");
    EXPECT_EQ(field->text(), "-56");
}
