#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Rigidbody;
}

// A pillar the character first passes through; a second after the character
// has left it, it turns solid, and from then on it pushes like a plain pillar.
class PilarTramsparente : public eng::Component {
public:
    static constexpr float kFuerza = 8;
    static constexpr double kSegundosHastaSolido = 1;

    bool Transparente = true;  // scene setting: start see-through
    float fuerza = kFuerza;    // a constant of the class, not a scene field
    bool tocada = false;       // its bounce has been counted
    eng::Ref<eng::Rigidbody> rb;

    bool HaSidoTocada();

    void start() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    static void declare(eng::Fields<PilarTramsparente>& f);

private:
    void Empujar(eng::Object& personaje, eng::Rigidbody* cuerpo);
    eng::Routine VolverSolido();
};
