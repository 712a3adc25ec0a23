#include "game/player/Aire.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/CuerpoVivo.h"

PJ_REGISTER_COMPONENT(Aire)

namespace {
eng::ParticleSystem* efectoDelHijo(eng::Object& padre, std::string_view nombre) {
    for (eng::Object* hijo : padre.transform().children())
        if (hijo->name() == nombre) return hijo->getComponent<eng::ParticleSystem>();
    return nullptr;
}
}  // namespace

void Aire::declare(eng::Fields<Aire>& f) { f.field("player", &Aire::player); }

void Aire::start() {
    AireAbajo = efectoDelHijo(object(), "AireAbajo");
    AireArriba = efectoDelHijo(object(), "AireArriba Variant");
}

// It only shows, but it carries a trigger body: moved per frame, the physics' broad phase would
// see its moves in a different pattern at each frame rate (two steps' worth at once at 30 fps),
// which changes the order other contacts are found in, and so how a pile of bodies settles.
// The character moves only in the steps anyway.
void Aire::fixedUpdate() {
    if (!SeguirCuerpoVivo(world(), player)) return;
    transform().setPosition(player->position());
}

void Aire::Parar() {
    AireArriba->stop();
    AireAbajo->stop();
}

// The trampoline is a trigger, so its contact comes as a trigger entry: both kinds of
// contact run the same tests.
void Aire::onCollisionEnter(const eng::Collision& c) { Contacto(c.gameObject()); }

void Aire::onTriggerEnter(eng::Collider& other) {
    eng::Object& otro = other.object();
    if (otro.compareTag("EnemigoBajada")) {
        AireAbajo->stop(true);
        AireAbajo->play();
        startRoutine(AireTiempo(), "AireTiempo");
        return;
    }
    Contacto(otro);
}

void Aire::Contacto(eng::Object& otro) {
    if (otro.compareTag("Pilar") || otro.compareTag("Finalizar")) {
        Parar();
        return;
    }
    if (otro.compareTag("Trampoling")) {
        AireAbajo->stop();
        AireArriba->play();
        startRoutine(AireTiempo(), "AireTiempo");
    }
}

// Not cancelled by a newer episode: each one stops both streams when it ends.
eng::Routine Aire::AireTiempo() {
    co_await eng::WaitSeconds{kDuracion};
    Parar();
}
