#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

// Keeps its object's rectangle on the screen's safe area (the part free of
// notches and rounded corners, UiSystem::setSafeArea; the whole screen by
// default): on every layout its anchors become the safe area's share of the
// parent rectangle, with no size or offset of its own. It follows changes.
class SafeArea : public Component {
public:
    static void declare(Fields<SafeArea>&) {}
};

}  // namespace eng
