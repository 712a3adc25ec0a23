#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

// A button: click fires on a full tap, press and release on the pointer going
// down and up (the hold buttons). A button that is not interactable ignores
// all three, as do buttons on inactive objects. Taps, key shortcuts and the
// test harness all come through click/press/release. The Image on the same
// object is drawn multiplied by tint().
class Button : public Component {
public:
    bool interactable = true;
    Event onClick;
    Event onPress;
    Event onRelease;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool pressed() const { return pressed_; }
    bool canTakeInput() const { return interactable && isActiveAndEnabled() && !object().destroyed(); }

    bool click() {
        if (!canTakeInput()) return false;
        onClick.invoke(this);
        return true;
    }
    bool press() {
        if (!canTakeInput()) return false;
        pressed_ = true;
        onPress.invoke(this);
        return true;
    }
    bool release() {
        if (!pressed_) return false;
        pressed_ = false;
        if (!canTakeInput()) return false;
        onRelease.invoke(this);
        return true;
    }

    // A hold button hidden or switched off while held must still let go, or
    // whatever it holds (steering, say) stays on.
    void onDisable() override {
        if (!pressed_) return;
        pressed_ = false;
        onRelease.invoke(this);
    }

    Color tint() const {
        if (!interactable) return disabledColor;
        return pressed_ ? pressedColor : normalColor;
    }

    static void declare(Fields<Button>& f) {
        f.field("interactable", &Button::interactable)
            .field("onClick", &Button::onClick)
            .field("onPress", &Button::onPress)
            .field("onRelease", &Button::onRelease)
            .field("normalColor", &Button::normalColor)
            .field("pressedColor", &Button::pressedColor)
            .field("disabledColor", &Button::disabledColor);
    }

private:
    bool pressed_ = false;
};

}  // namespace eng
