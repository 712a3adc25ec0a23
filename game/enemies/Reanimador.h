#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

namespace eng {
class Animator;
}

// The reviver: watches for stopped eyes ("Deambular"), turns a little towards one
// and plays its attack; the attack's event fires a reviving ray at the nearest
// stopped eye. It re-arms 2 s after each ray, and leaves its hat where it goes.
class Reanimador : public RetiroDiferido {
public:
    static constexpr double kRearme = 2;

    float DistanciaVista = 400;  // scenes give the range their world needs
    eng::TemplateRef RayoReanimador;
    float VelocidadRayo = 2;  // the ray covers the distance to the eye in 1 / this seconds
    bool Disparado = false;
    eng::Ref<eng::Animator> Animator;
    eng::TemplateRef SombreroPrefb;
    bool enemigoDetectado = false;
    float VelocidadRotacion = 7;

    // Bound to an event of the attack animation.
    void LanzarRayoEvento();

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onDestroy() override;
    static void declare(eng::Fields<Reanimador>& f);

private:
    eng::Object* BuscarEnemigoCercano() const;
    void RotarHaciaElObjectivo(eng::Object& Objetivo);
    void DispararRayo(eng::Object& Enemigo);
    void CambiarEstadoAnimacion();
    eng::Routine DispararRayoNuevamente(float Tiempo);
    void GuardarDatos();
};
