/*
 * Steers a shot at the closest object tagged Enemigo until it touches one or its lifetime ends.
 * start picks a target and starts the timer; fixedUpdate then moves the shot through barrido_ with
 * the radius and layer mask that start cached. Both contact handlers and the timer end in Retirar,
 * and the experience is paid in onDestroy, so the reward is the same for all three.
 */
#include "game/powerups/Disparo.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/player/Player.h"

PJ_REGISTER_COMPONENT(Disparo)

void Disparo::declare(eng::Fields<Disparo>& f) { f.field("velocidad", &Disparo::velocidad); }

void Disparo::start() {
    objetivo = BuscarEnemigoMasCercano();
    startRoutine(DestruirBala(), "DestruirBala");
    player = world().findObjectOfType<Player>();
    // The collider's radius is local, so the scale is applied; abs keeps it positive on a mirrored
    // object.
    if (auto* c = getComponent<eng::CircleCollider>()) radio_ = c->radius * std::abs(transform().lossyScale().x);
    capas_ = Barrido::Capas(*this, {"Enemigos"});
}

eng::Routine Disparo::DestruirBala() {
    co_await eng::WaitSeconds{kVida};
    Retirar();
}

eng::Transform* Disparo::BuscarEnemigoMasCercano() const {
    eng::Transform* mejor = nullptr;
    float distancia = std::numeric_limits<float>::infinity();
    for (eng::Object* o : world().findObjectsWithTag("Enemigo")) {
        const float d = eng::Vec3::distance(o->transform().position(), transform().position());
        if (d < distancia) {
            distancia = d;
            mejor = &o->transform();
        }
    }
    return mejor;
}

// Homed on the fixed step: which step it meets its enemy in, and so what the enemy still
// does to the character, hangs on no frame rate.
void Disparo::fixedUpdate() {
    if (Retirado()) return;
    // A lost target costs one step without movement: the new one is chased from the next step on.
    if (!objetivo || objetivo->object().destroyed()) {
        objetivo = BuscarEnemigoMasCercano();
        return;
    }
    const eng::Vec3 d = objetivo->position() - transform().position();
    const float largo = d.length();
    // On top of the target the direction becomes zero instead of a division by almost 0; the step
    // is then zero and the angle 0.
    const eng::Vec3 direccion = largo < 0.00001f ? eng::Vec3{} : d / largo;
    transform().setPosition(barrido_.Avanzar(*this, direccion * (velocidad * time().fixedDeltaTime), radio_, capas_));
    transform().setRotation(std::atan2(direccion.y, direccion.x) * eng::kRadToDeg);
}

void Disparo::onTriggerEnter(eng::Collider& other) {
    if (!Retirado() && other.object().compareTag("Enemigo")) Retirar();
}

void Disparo::onCollisionEnter(const eng::Collision& c) {
    if (!Retirado() && c.gameObject().compareTag("Enemigo")) Retirar();
}

void Disparo::onDestroy() {
    // Leaving with its scene is no shot spent: nothing is granted or saved then.
    if (world().tearingDown()) return;
    if (Player* p = player.tryGet()) p->AgregarExperiencia(1);
}
