#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Rigidbody;
}

// Playa's ability: hazards and trampolines it touches are flung up and away;
// the character itself is not moved.
class HabilidadPlaya : public eng::Component {
public:
    float Fuerza = 1500;

    void onTriggerEnter(eng::Collider& other) override;
    void onCollisionEnter(const eng::Collision& c) override;
    static void declare(eng::Fields<HabilidadPlaya>& f);

private:
    void Lanzar(eng::Rigidbody* cuerpo);
    eng::Ref<eng::Rigidbody> rb;  // the body flung last
};
