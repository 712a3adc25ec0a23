/*
 * Runs a firing routine beside a volume update: start launches the endless routine and collects
 * the characters, and update then fits the sound to their distance. Trigger contacts end the
 * enemy, through GuardarDatos when the kill counts or directly through Retirar for a pillar.
 */
#include "game/enemies/EnemigoVolador.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemigoComun.h"

PJ_REGISTER_COMPONENT(EnemigoVolador)

void EnemigoVolador::declare(eng::Fields<EnemigoVolador>& f) {
    f.field("DisparosBola", &EnemigoVolador::DisparosBola)
        .field("PuntoDisparo", &EnemigoVolador::PuntoDisparo)
        .field("DistanciaMax", &EnemigoVolador::DistanciaMax)
        .field("DistanciaMin", &EnemigoVolador::DistanciaMin);
}

void EnemigoVolador::start() {
    SonidoDisparo = getComponent<eng::AudioSource>();
    startRoutine(DisparosContinuos(0), "DisparosContinuos");
    // Collected once: a character that appears later does not affect the volume.
    players = EnemigoComun::Jugadores(world());
}

void EnemigoVolador::update() {
    if (SonidoDisparo)
        EnemigoComun::VolumenPorDistancia(*SonidoDisparo, players, transform().position(), DistanciaMax, DistanciaMin);
}

eng::Routine EnemigoVolador::DisparosContinuos(float) {
    for (;;) {
        // The wait comes first, so shots fall about 8, 16 and 24 seconds after the start, with
        // none at the moment the enemy appears.
        co_await eng::WaitSeconds{kIntervaloDisparo};
        if (SonidoDisparo) SonidoDisparo->play();
        GenerarDisparo();
    }
}

void EnemigoVolador::GenerarDisparo() {
    world().instantiate(DisparosBola, PuntoDisparo->position(), PuntoDisparo->rotation());
}

void EnemigoVolador::onTriggerEnter(eng::Collider& other) {
    if (Retirado()) return;
    const eng::Object& o = other.object();
    if (o.compareTag("Disparos")) GuardarDatos();
    else if (o.compareTag("Pilar")) Retirar();
    else if (o.compareTag("Shuriken")) GuardarDatos();
}

void EnemigoVolador::GuardarDatos() {
    EnemigoComun::RegistrarBaja(world());
    Retirar();
}
