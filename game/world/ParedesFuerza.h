#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// A wall that throws the character to the left.
class ParedesFuerza : public eng::Component {
public:
    float fuerza = 500;  // scene setting

    void onCollisionEnter(const eng::Collision& c) override;
    static void declare(eng::Fields<ParedesFuerza>& f);
};
