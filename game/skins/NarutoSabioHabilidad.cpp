/*
 * Runs a small charge cycle: a pillar collision launches a projectile and may add a charge, and
 * ClonAbajo spends it on a jump that leaves a clone below. Touching a trigger tagged "CloneAbajo"
 * then gives a separate push that needs no charge. The charge count is the real state, and
 * LanzarClon is a copy of it refreshed once per update.
 */
#include "game/skins/NarutoSabioHabilidad.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/skins/Habilidad.h"

PJ_REGISTER_COMPONENT(NarutoSabioHabilidad)

void NarutoSabioHabilidad::declare(eng::Fields<NarutoSabioHabilidad>& f) {
    f.field("SaltoNormal", &NarutoSabioHabilidad::SaltoNormal)
        .field("ImpulsoDelCloneAbajo", &NarutoSabioHabilidad::ImpulsoDelCloneAbajo)
        .field("SalidaClones", &NarutoSabioHabilidad::SalidaClones)
        .field("RasenShurikenPrefabs", &NarutoSabioHabilidad::RasenShurikenPrefabs)
        .field("ClonAbajoPrefs", &NarutoSabioHabilidad::ClonAbajoPrefs)
        .field("SalidaClonAbajo", &NarutoSabioHabilidad::SalidaClonAbajo)
        .field("ButtonLanzarClone", &NarutoSabioHabilidad::ButtonLanzarClone)
        .field("SaltoClone", &NarutoSabioHabilidad::SaltoClone)
        .field("SaltoNormalSonido", &NarutoSabioHabilidad::SaltoNormalSonido)
        .field("SonidoRasenShuriken", &NarutoSabioHabilidad::SonidoRasenShuriken)
        .method("ClonAbajo", &NarutoSabioHabilidad::ClonAbajo);
}

void NarutoSabioHabilidad::start() {
    rb = getComponent<eng::Rigidbody>();
    LanzarClon = false;
    habilidad::AlPulsar(ButtonLanzarClone, this, &NarutoSabioHabilidad::ClonAbajo);
}

void NarutoSabioHabilidad::update() {
    // The spawn points stay upright whatever the body does.
    if (eng::Object* s = SalidaClonAbajo.tryGet()) s->transform().setRotation(0);
    if (eng::Object* s = SalidaClones.tryGet()) s->transform().setRotation(0);
    LanzarClon = CantidaDeClon > 0;
}

void NarutoSabioHabilidad::onCollisionEnter(const eng::Collision& c) {
    eng::Object& o = c.gameObject();
    if (o.compareTag("Pilar")) {
        SonidoRasenShuriken->play();
        LanzarRasenShuriken();
    } else if (o.compareTag("Pilar2")) {
        // Same launch and charge as "Pilar", but without the sound.
        LanzarRasenShuriken();
    }
}

void NarutoSabioHabilidad::LanzarRasenShuriken() {
    world().instantiate(RasenShurikenPrefabs, SalidaClones->transform().position(), 0.0f);
    // With 0 charges a landing gives 1; once update has set the flag, further landings add none
    // until the charge is spent.
    if (!LanzarClon) CantidaDeClon += 1;
}

void NarutoSabioHabilidad::ClonAbajo() {
    if (CantidaDeClon <= 0) return;
    SaltoNormalSonido->play();
    rb->setVelocity({0, 0});
    // The velocity is cleared first so that the impulse gives the same jump whether the body was
    // rising or falling.
    rb->addImpulse(eng::Vec2{0, 1} * SaltoNormal);
    // Without a spawn point the jump still happens and the charge is still spent; only the clone
    // is left out.
    if (eng::Object* salida = SalidaClonAbajo.tryGet())
        world().instantiate(ClonAbajoPrefs, salida->transform().position(), 0.0f);
    CantidaDeClon = 0;
}

void NarutoSabioHabilidad::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("CloneAbajo")) return;
    SaltoClone->play();
    rb->setVelocity({0, 0});
    rb->addImpulse(eng::Vec2{0, 1} * ImpulsoDelCloneAbajo);
}
