#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Keeps its object's x within [MinX, MaxX]; y and z are left alone.
class LimitesDeMovimientos : public eng::Component {
public:
    float MinX = -41.2661f;
    float MaxX = 1118.495f;

    // In the fixed step, after the steering: the clamp moves the body.
    void fixedUpdate() override;

    static void declare(eng::Fields<LimitesDeMovimientos>& f) {
        f.field("MinX", &LimitesDeMovimientos::MinX).field("MaxX", &LimitesDeMovimientos::MaxX);
    }
};
