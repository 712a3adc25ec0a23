/*
 * Spikes that set the volume of their own audio source by the distance to the characters and react
 * to contacts by tag. start gathers the characters and the source once, and the other methods work
 * from those references. Once Retirar has been asked, neither update nor the contact handler does
 * anything more.
 */
#include "game/enemies/PuyaEnemigo.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemigoComun.h"

PJ_REGISTER_COMPONENT(PuyaEnemigo)

void PuyaEnemigo::declare(eng::Fields<PuyaEnemigo>& f) {
    f.field("DistanciaMax", &PuyaEnemigo::DistanciaMax).field("DistanciaMin", &PuyaEnemigo::DistanciaMin);
}

void PuyaEnemigo::start() {
    players = EnemigoComun::Jugadores(world());
    PuyasSong = getComponent<eng::AudioSource>();
    DestruirPuyaSong = PuyasSong;
}

void PuyaEnemigo::update() {
    if (!PuyasSong || Retirado()) return;
    for (const auto& j : players) {
        // A character may be gone since start took the list, so each reference is checked before
        // use; one beyond DistanciaMax leaves the volume alone.
        eng::Object* o = j.tryGet();
        if (!o || eng::Vec3::distance(o->transform().position(), transform().position()) > DistanciaMax) continue;
        EnemigoComun::VolumenPorDistancia(*PuyasSong, {j}, transform().position(), DistanciaMax, DistanciaMin);
        if (!PuyasSong->isPlaying()) PuyasSong->play();
    }
}

void PuyaEnemigo::onTriggerEnter(eng::Collider& other) {
    if (Retirado()) return;
    eng::Object& o = other.object();
    if (o.compareTag("Player")) {
        EnemigoComun::Dano(o);
        EnemigoComun::Empuje(o, transform().position());
        if (PuyasSong) PuyasSong->play();
    } else if (o.compareTag("Disparos") || o.compareTag("BolaPoke") || o.compareTag("Shuriken")) {
        // Its own source goes with it: the sound is handed to a voice that outlives the spikes.
        if (DestruirPuyaSong) DestruirPuyaSong->playDetached();
        Retirar();
    }
}
