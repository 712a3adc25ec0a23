#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Rigidbody;
}

// The ordinary counting pillar: whatever it pushes leaves at a fixed upward
// speed. The character marks it `tocada` once it has counted its bounce.
class Pilarfuerza : public eng::Component {
public:
    static constexpr float kFuerza = 8;

    float fuerza = kFuerza;  // a constant of the class, not a scene field
    bool tocada = false;     // read and set by the character's bounce counting
    eng::Ref<eng::Rigidbody> rb;  // the body it last pushed

    // Whether it had been touched already; marks it touched either way.
    bool HaSidoTocada();

    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;

    static void declare(eng::Fields<Pilarfuerza>& f);
};
