// A one-line text field: it takes the focus when pressed (or reached with the keys), then takes
// what is typed (UTF-8 as the window system composed it, no input method) up to a length limit,
// backspace erasing the last character whole. Enter or a press elsewhere ends the edit.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"

namespace mobtown {

class Text;

class InputField : public Selectable {
public:
    /// Shows the text (as typed: its rich text is turned off); null shows nothing.
    Text* textComponent = nullptr;
    /// Shown while the text is empty (a hint); null shows nothing.
    Graphic* placeholder = nullptr;
    /// Blinks at the end of a left-aligned text while editing; null shows none.
    Graphic* caret = nullptr;
    /// The most characters (code points) the text holds; 0 for no limit.
    int characterLimit = 0;
    /// Told the text after each change by typing or SetText.
    std::function<void(const std::string&)> onValueChanged;
    /// Told the text when an edit ends.
    std::function<void(const std::string&)> onEndEdit;

    const std::string& text() const { return text_; }
    /// Replaces the text, cut to the limit (whole characters; broken UTF-8 becomes U+FFFD).
    void SetText(std::string_view text, bool notify = true);
    /// Editing: the field has the focus.
    bool isFocused() const { return isSelected(); }

    bool WantsTextInput() const override { return true; }
    void OnTextInput(std::string_view typed) override;
    void OnSubmit() override;
    void OnEnable() override;
    void Update() override;
    bool WantsFrameUpdates() const override { return true; }  // the caret blinks

protected:
    void OnSelectionChanged(bool selected) override;

private:
    bool Append(uint32_t codepoint);
    void Show();
    std::string text_;
    int length_ = 0;  // in code points
};

}  // namespace mobtown
