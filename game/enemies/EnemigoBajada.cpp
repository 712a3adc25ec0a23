/*
 * Sorts what enters the trigger by tag: characters and enemies are slammed while this enemy stays,
 * the player's weapons lead to GuardarDatos and a counted kill, and a pillar retires it uncounted.
 */
#include "game/enemies/EnemigoBajada.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemigoComun.h"

PJ_REGISTER_COMPONENT(EnemigoBajada)

void EnemigoBajada::declare(eng::Fields<EnemigoBajada>& f) { f.field("SonidoBajada", &EnemigoBajada::SonidoBajada); }

void EnemigoBajada::onTriggerEnter(eng::Collider& other) {
    if (Retirado()) return;
    eng::Object& o = other.object();
    if (o.compareTag("Player") || o.compareTag("Enemigo")) {
        // The magnet it is placed with hovers through it on its way to the character.
        if (EnemigoComun::MismoGrupo(object(), o)) return;
        EnemigoComun::Aplastar(o, fuerza);
        if (SonidoBajada) SonidoBajada->play();
    } else if (o.compareTag("Disparos") || o.compareTag("PuntoNinja") || o.compareTag("BolaPoke")) {
        GuardarDatos();
    } else if (o.compareTag("Pilar")) {
        Retirar();
    } else if (o.compareTag("Shuriken")) {
        GuardarDatos();
    }
}

// Callers come through the Retirado guard, so two weapons touching together count one kill.
void EnemigoBajada::GuardarDatos() {
    EnemigoComun::RegistrarBaja(world());
    Retirar();
}
