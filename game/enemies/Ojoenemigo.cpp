#include "game/enemies/Ojoenemigo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemigoComun.h"

PJ_REGISTER_COMPONENT(Ojoenemigo)

void Ojoenemigo::declare(eng::Fields<Ojoenemigo>& f) {
    f.field("DistanciaVista", &Ojoenemigo::DistanciaVista)
        .field("Velocidad", &Ojoenemigo::Velocidad)
        .field("SonidoBajada", &Ojoenemigo::SonidoBajada)
        .field("SonidoVista", &Ojoenemigo::SonidoVista)
        .field("TagPlayers", &Ojoenemigo::TagPlayers)
        .field("Detener", &Ojoenemigo::Detener)
        .field("GolpeBajada", &Ojoenemigo::GolpeBajada)
        .field("OjoMuerte", &Ojoenemigo::OjoMuerte)
        .field("AuraOjo", &Ojoenemigo::AuraOjo)
        .field("Ojo", &Ojoenemigo::Ojo);
}

void Ojoenemigo::start() {
    OjoAnimacion = getComponent<eng::Animator>();
    rb = getComponent<eng::Rigidbody>();
    Detener = false;
    if (OjoAnimacion) OjoAnimacion->setBool("Deambular", false);
    if (AuraOjo) {
        eng::Object& copia = world().instantiate(AuraOjo->object(), transform().position(), 0.0f);
        copia.setActive(true);
        copia.transform().setParent(&Ojo->object(), true);
        auraCopia_ = copia.getComponent<eng::ParticleSystem>();
        if (auraCopia_) auraCopia_->play();
    }
}

void Ojoenemigo::update() {
    if (Retirado()) return;
    if (auraCopia_) {
        auraCopia_->transform().setPosition(Ojo->position());
        if (Detener) {
            if (auraCopia_->isEmitting()) auraCopia_->stop();
        } else if (!auraCopia_->isEmitting()) {
            auraCopia_->play();
        }
    }
}

// The chase on the fixed step: the velocity it sets is what the next physics step uses, so it
// is worked out from that step's time, and when it sees, chases and stops (and so when the
// reviver finds it stopped) hangs on no frame rate. The aura only shows, per frame.
void Ojoenemigo::fixedUpdate() {
    if (Retirado()) return;
    DetectarJugador();
    if (objectivoActual && !Detener) {
        // Started again only once it has played out: a restart every frame never gets past its first instant.
        if (SonidoVista && !SonidoVista->isPlaying()) SonidoVista->play();
        MoverHaciaJugador();
    }
    object().setTag(Detener ? "Deambular" : "OjoEnemigo");
    if (!Detener && OjoAnimacion) OjoAnimacion->setBool("Normal", true);
}

void Ojoenemigo::DetectarJugador() {
    for (eng::Object* o : world().findObjectsWithTag(TagPlayers)) {
        if (EnemigoComun::DistanciaPlano(o->transform().position(), transform().position()) <= DistanciaVista) {
            objectivoActual = &o->transform();
            return;
        }
    }
}

void Ojoenemigo::MoverHaciaJugador() {
    const eng::Vec2 hacia = objectivoActual->position().xy() - transform().position().xy();
    rb->setVelocity(hacia * (Velocidad * time().fixedDeltaTime));
}

void Ojoenemigo::onTriggerEnter(eng::Collider& other) {
    if (Retirado()) return;
    eng::Object& o = other.object();
    if (o.compareTag("Player")) {
        EnemigoComun::Efecto(world(), GolpeBajada, transform().position());
        EnemigoComun::Aplastar(o, fuerza);
        if (OjoAnimacion) {
            OjoAnimacion->setBool("Normal", false);
            OjoAnimacion->setBool("Deambular", true);
        }
        Detener = true;
        if (SonidoBajada) SonidoBajada->play();
    } else if (o.compareTag("Shuriken") || o.compareTag("Disparos")) {
        Morir();
    }
}

void Ojoenemigo::Morir() {
    EnemigoComun::Efecto(world(), OjoMuerte, transform().position());
    EnemigoComun::RegistrarBaja(world());
    Retirar();
}
