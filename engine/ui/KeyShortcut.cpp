/*
 * Decides whether a pressed key belongs to a shortcut and whether its button can be worked now. An
 * empty key matches nothing, and a missing target makes the shortcut unusable.
 */
#include "engine/ui/KeyShortcut.h"

#include <cctype>

#include "engine/core/Error.h"

namespace eng {

bool KeyShortcut::matches(std::string_view keyName) const {
    if (keyName.size() != key.size() || key.empty()) return false;
    // tolower needs a value in unsigned char range, hence the casts.
    for (size_t i = 0; i < key.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(key[i])) != std::tolower(static_cast<unsigned char>(keyName[i])))
            return false;
    return true;
}

bool KeyShortcut::usable() const {
    Button* b = target.tryGet();
    return isActiveAndEnabled() && !object().destroyed() && b && b->canTakeInput();
}

void KeyShortcut::awake() {
    // holds() treats whatever is not "hold" as a click, so a misspelt mode is rejected here.
    if (mode != "click" && mode != "hold")
        throw Error("KeyShortcut mode must be \"click\" or \"hold\", not \"" + mode + "\"");
}

}  // namespace eng
