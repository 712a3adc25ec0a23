#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// The side walls and the backdrop keep to the character's height, at a
// capped speed so that a jump or a revive does not snap them.
class SeguidorDeAltura : public eng::Component {
public:
    eng::Ref<eng::Transform> Player;  // the followed character; the first active "Player" when empty
    float AlturaconelPlayer = 1;      // height above the character
    float VelocidadWall = 10;         // units per second

    // In the fixed step: the walls push the character (ParedesFuerza), so they
    // move with the physics, the same at any frame rate.
    void fixedUpdate() override;

    template <typename C>
    static void declareBase(eng::Fields<C>& f) {
        f.field("AlturaconelPlayer", &SeguidorDeAltura::AlturaconelPlayer)
            .field("VelocidadWall", &SeguidorDeAltura::VelocidadWall);
    }
};
