#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Rigidbody;
}
class NinjaHabilidad;

// A ninja point, a pickup of the climb while the red ninja is owned: fully
// opaque while a grapple ability is live in the scene.
class PuntoNinja : public eng::Component {
public:
    void start() override;
    void update() override;
    static void declare(eng::Fields<PuntoNinja>& f);

private:
    eng::Ref<NinjaHabilidad> Ninja;
    eng::Ref<eng::Rigidbody> rb;
    float fuerza = 7;
};
