/*
 * Keeps the typed text with its count of code points, and mirrors it into the text, placeholder
 * and caret objects. SetText and OnTextInput both add characters through Append, which enforces
 * the limit, then call Show before telling onValueChanged. Update only blinks and places the
 * caret.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace mobtown {
namespace {

constexpr float kCaretBlinkSeconds = 0.53f;  // on, then off as long

}  // namespace

// False means the limit is reached and nothing was added. Text and count change together here,
// since the limit is tested on the count, not on bytes.
bool InputField::Append(uint32_t codepoint) {
    if (characterLimit > 0 && length_ >= characterLimit) return false;
    AppendUtf8(text_, codepoint);
    ++length_;
    return true;
}

void InputField::SetText(std::string_view text, bool notify) {
    // Kept to compare at the end, so setting the same text again notifies nobody.
    const std::string before = text_;
    text_.clear();
    length_ = 0;
    for (size_t i = 0; i < text.size();)
        if (!Append(NextCodepoint(text, i))) break;
    Show();
    if (notify && text_ != before && onValueChanged) onValueChanged(text_);
}

void InputField::OnTextInput(std::string_view typed) {
    if (!interactable() || !isFocused()) return;
    bool changed = false;
    for (size_t i = 0; i < typed.size();) {
        const uint32_t cp = NextCodepoint(typed, i);
        // Characters are handled in order, and a refused one does not end the loop: with a limit
        // of 3, "abc" followed by typed "d", backspace, "x" becomes "abx".
        if (cp == '\b') {
            if (text_.empty()) continue;
            text_.erase(LastCodepointStart(text_));
            --length_;
            changed = true;
        } else if (cp >= 0x20 && cp != 0x7F && cp != kReplacementCodepoint) {  // one line, no controls
            changed |= Append(cp);
        }
    }
    if (!changed) return;
    Show();
    if (onValueChanged) onValueChanged(text_);
}

void InputField::OnSubmit() {
    // Enter ends the edit: the focus goes, which tells onEndEdit.
    if (EventSystem* events = EventSystem::current(); events && events->selected() == this)
        events->SetSelected(nullptr);
}

void InputField::OnSelectionChanged(bool selected) {
    Show();
    if (!selected && onEndEdit) onEndEdit(text_);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::Show() {
    if (textComponent) {
        // Markup the user types must appear as plain characters.
        textComponent->richText = false;
        textComponent->text = text_;
    }
    if (placeholder) placeholder->SetEnabled(text_.empty());
    // Show only hides the caret; Update turns it on.
    if (caret && !isFocused()) caret->SetEnabled(false);
}

void InputField::Update() {
    if (!caret) return;
    // The period is 1.06 s: at 1.30 s the remainder is 0.24, so the caret shows; at 0.80 s it is
    // hidden.
    const bool on = isFocused() && std::fmod(float(Time::realtimeSinceStartup()), 2 * kCaretBlinkSeconds) <
                                       kCaretBlinkSeconds;
    caret->SetEnabled(on);
    if (!on || !textComponent) return;
    // After the last letter, from the text's left edge.
    RectTransform& c = caret->rectTransform();
    const RectTransform& t = textComponent->rectTransform();
    const Vec3 end = t.TransformPoint({t.rect().x + textComponent->PreferredWidth(), 0, 0});
    // Goes through world space because the caret and the text may have different parents.
    const Vec3 local = c.parent() ? c.parent()->InverseTransformPoint(end) : end;
    c.SetLocalPosition({local.x, c.localPosition().y, c.localPosition().z});
}

}  // namespace mobtown
