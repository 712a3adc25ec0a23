#pragma once
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class ParticleSystem;
}

// Rides with the character and shows an upward stream for a moment after a trampoline
// and a downward one after the descending enemy. Pure presentation.
class Aire : public eng::Component {
public:
    static constexpr double kDuracion = 3;

    eng::Ref<eng::Transform> player;
    eng::Ref<eng::ParticleSystem> AireArriba;  // from the child "AireArriba Variant"
    eng::Ref<eng::ParticleSystem> AireAbajo;   // from the child "AireAbajo"

    eng::Routine AireTiempo();

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<Aire>& f);

private:
    void Contacto(eng::Object& otro);
    void Parar();
};
