#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace eng {

// A keyboard key (an SDL key name: "Left", "Space", "Escape", "A", ...,
// compared without case) that works a button as a tap would, through the
// same Button methods. mode "click": key down clicks; mode "hold": key down
// presses and key up releases. It acts only while its own object is active
// and the button can take input; when several shortcuts want the same key,
// one acts: the one whose button is drawn topmost (see UiSystem).
class KeyShortcut : public Component {
public:
    std::string key;
    Ref<Button> target;
    std::string mode = "click";

    bool holds() const { return mode == "hold"; }
    bool matches(std::string_view keyName) const;
    bool usable() const;

    void awake() override;

    static void declare(Fields<KeyShortcut>& f) {
        f.field("key", &KeyShortcut::key).field("target", &KeyShortcut::target).field("mode", &KeyShortcut::mode);
    }
};

}  // namespace eng
