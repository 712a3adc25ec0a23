/*
 * Holds a line of text within a character limit, edits it while focused and reports what happened.
 * Typing, backspace and setText pass through changed(), which refreshes the display before it
 * notifies, so listeners find the new text already shown. Typing, erasing and ending an edit do
 * nothing until beginEdit has given the field the focus.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Utf8.h"

namespace eng {

std::string InputField::limited(std::string t) const {
    // The limit counts characters but resize takes bytes, so the cut is at the byte length of the
    // allowed prefix: "añbc" with limit 3 becomes "añb", 4 bytes.
    if (characterLimit > 0 && utf8::length(t) > static_cast<size_t>(characterLimit))
        t.resize(utf8::prefix(t, static_cast<size_t>(characterLimit)).size());
    return t;
}

void InputField::changed() {
    updateDisplay();
    onValueChanged.invoke(this);
    valueChanged(text_);
}

void InputField::setText(std::string t) {
    t = limited(std::move(t));
    // Compared after the cut, so a text differing only beyond the limit notifies nobody.
    if (t == text_) return;
    text_ = std::move(t);
    changed();
}

void InputField::setTextWithoutNotify(std::string t) {
    text_ = limited(std::move(t));
    updateDisplay();
}

void InputField::beginEdit() {
    if (!canTakeInput()) return;
    focused_ = true;
}

void InputField::finishEdit() {
    if (!focused_) return;
    // Cleared before the events, so a listener that ends the edit again returns above instead of
    // reporting twice.
    focused_ = false;
    onEndEdit.invoke(this);
    endEdit(text_);
}

void InputField::type(std::string_view utf8) {
    if (!focused_) return;
    // Text input never carries line breaks or tabs for a one-line field.
    std::string clean;
    // The cast keeps multi-byte characters: their bytes are negative where char is signed and
    // would fail the test.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
    if (clean.empty()) return;
    std::string next = text_ + clean;
    if (characterLimit > 0) {
        size_t have = utf8::length(text_);
        size_t limit = static_cast<size_t>(characterLimit);
        if (have >= limit) return;
        // With 3 characters present and a limit of 5, the first 2 typed ones are taken.
        next = text_ + std::string(utf8::prefix(clean, limit - have));
    }
    if (next == text_) return;
    text_ = std::move(next);
    changed();
}

void InputField::backspace() {
    if (!focused_ || text_.empty()) return;
    utf8::popBack(text_);
    changed();
}

void InputField::updateDisplay() {
    if (auto* t = textComponent.tryGet()) t->setText(text_);
    if (auto* p = placeholder.tryGet()) p->setEnabled(text_.empty());
}

void InputField::awake() {
    // A loaded scene fills text_ directly, past setText, so the limit is applied here, without
    // events.
    text_ = limited(std::move(text_));
    updateDisplay();
}

void InputField::declare(Fields<InputField>& f) {
    f.field("interactable", &InputField::interactable)
        .field("text", &InputField::text_)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("submitButton", &InputField::submitButton)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit)
        .method("SetText", &InputField::setText);
}

}  // namespace eng
