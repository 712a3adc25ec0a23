/*
 * Steers a ray towards OjoObjectivo when one is set and wakes a stopped eye on contact. start
 * begins the life limit, update handles the spin and the light per frame, and fixedUpdate sets the
 * velocity on the physics step. The timeout and the woken eye both end in Retirar.
 */
#include "game/enemies/RayoAnimador.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemigoComun.h"
#include "game/enemies/Ojoenemigo.h"

PJ_REGISTER_COMPONENT(RayoAnimador)

void RayoAnimador::declare(eng::Fields<RayoAnimador>& f) {
    f.field("VelocidadRotacion", &RayoAnimador::VelocidadRotacion)
        .field("Velocidad", &RayoAnimador::Velocidad)
        .field("Luz", &RayoAnimador::Luz)
        .field("Disparo", &RayoAnimador::Disparo)
        .field("OjoObjectivo", &RayoAnimador::OjoObjectivo);
}

void RayoAnimador::start() {
    rb = getComponent<eng::Rigidbody>();
    startRoutine(TiempoDestruir(0), "TiempoDestruir");
}

eng::Routine RayoAnimador::TiempoDestruir(float) {
    co_await eng::WaitSeconds{kVida};
    Retirar();
}

void RayoAnimador::update() {
    if (Retirado()) return;
    transform().setRotation(transform().rotation() + VelocidadRotacion * time().deltaTime);
    if (Luz && Disparo) {
        eng::Object& copia = world().instantiate(Luz->object(), transform().position(), 0.0f);
        if (auto* ps = copia.getComponent<eng::ParticleSystem>()) ps->play();
        // The trail's copies stay behind the ray, each only as long as its light lasts.
        world().destroy(copia, EnemigoComun::DuracionParticulas(copia));
        Luz->transform().setPosition(Disparo->position());
    }
}

void RayoAnimador::fixedUpdate() {
    // With no target the velocity is left as it stands, so one given at launch, as Reanimador
    // does, lasts.
    if (!OjoObjectivo || !rb) return;
    const eng::Vec2 d = OjoObjectivo->position().xy() - rb->position();
    // An offset of (3, 4) at Velocidad 10 gives (6, 8); within 1e-5 of the eye there is no usable
    // direction, so the ray stops.
    rb->setVelocity(d.length() <= 1e-5f ? eng::Vec2{} : d.normalized() * Velocidad);
}

void RayoAnimador::onTriggerEnter(eng::Collider& other) {
    if (Retirado() || !other.object().compareTag("Deambular")) return;
    auto* ojo = other.object().getComponent<Ojoenemigo>();
    if (!ojo) return;
    // With Detener cleared, the eye's next fixedUpdate takes its usual tag back and can chase
    // again.
    ojo->Detener = false;
    if (ojo->OjoAnimacion) ojo->OjoAnimacion->setBool("Deambular", false);
    Retirar();
}
