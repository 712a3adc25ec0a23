#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eng {

// A one-line text entry. A tap on it gives it the focus; typed text arrives
// through the UI's textInput, Backspace removes the last character, Return
// (or Escape, or a tap elsewhere, or the field going inactive) ends the edit;
// Return then also clicks submitButton, when set, as a tap on it would.
// characterLimit counts UTF-8 characters; 0 is no limit. textComponent shows
// the text; the placeholder Text is shown only while the text is empty.
class InputField : public Component {
public:
    bool interactable = true;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;
    Ref<Button> submitButton;
    Event onValueChanged;
    Event onEndEdit;
    Signal<const std::string&> valueChanged;
    Signal<const std::string&> endEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit; notifies when the text changed.
    void setText(std::string t);
    void setTextWithoutNotify(std::string t);

    bool isFocused() const { return focused_; }
    bool canTakeInput() const { return interactable && isActiveAndEnabled() && !object().destroyed(); }

    // ---- the edit, driven by the UI system ----
    void beginEdit();
    void finishEdit();              // fires onEndEdit when it had the focus
    void type(std::string_view utf8);
    void backspace();
    // Shows the text, or the placeholder when it is empty.
    void updateDisplay();

    void awake() override;
    void start() override { updateDisplay(); }
    void onDisable() override { finishEdit(); }

    static void declare(Fields<InputField>& f);

private:
    std::string limited(std::string t) const;
    void changed();

    std::string text_;
    bool focused_ = false;
};

}  // namespace eng
