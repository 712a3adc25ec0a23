#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Fits its own rectangle to the screen's safe area once, when it is created. On a desktop
// the safe area is the whole window, so the rectangle fills its parent.
class SafeAreaCanva : public eng::Component {
public:
    void awake() override;
    static void declare(eng::Fields<SafeAreaCanva>&) {}
};
