#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

namespace eng {
class ParticleSystem;
class Rigidbody;
}  // namespace eng

// The reviving ray: spins, leaves a light trail, and wakes the first stopped eye
// it touches. Lives 2 s at most.
class RayoAnimador : public RetiroDiferido {
public:
    static constexpr double kVida = 2;

    float VelocidadRotacion = 200;  // degrees per second
    float Velocidad = 10;           // homing speed when it has an eye to home on
    eng::Ref<eng::ParticleSystem> Luz;
    eng::Ref<eng::Transform> Disparo;  // where Luz sits
    eng::Ref<eng::Transform> OjoObjectivo;
    eng::Ref<eng::Rigidbody> rb;

    eng::Routine TiempoDestruir(float Tiempo);

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<RayoAnimador>& f);
};
