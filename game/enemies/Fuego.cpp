#include "game/enemies/Fuego.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemigoComun.h"

PJ_REGISTER_COMPONENT(Fuego)

void Fuego::declare(eng::Fields<Fuego>& f) {
    f.field("DistanciaMax", &Fuego::DistanciaMax).field("DistanciaMin", &Fuego::DistanciaMin);
}

void Fuego::start() {
    FuegoQuemando = getComponent<eng::AudioSource>();
    players = EnemigoComun::Jugadores(world());
}

void Fuego::update() {
    if (!FuegoQuemando) return;
    // Started when idle and left to play: stopping it whenever it plays would cut it every other frame.
    if (!players.empty() && !FuegoQuemando->isPlaying()) FuegoQuemando->play();
    EnemigoComun::VolumenPorDistancia(*FuegoQuemando, players, transform().position(), DistanciaMax, DistanciaMin);
}

void Fuego::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("Player")) EnemigoComun::Empuje(other.object(), transform().position());
}
