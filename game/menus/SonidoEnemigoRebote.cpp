/*
 * Looks up the audio source on its own object at start, then replays it when a collision begins
 * with one of three tags; other contacts stay silent.
 */
#include "game/menus/SonidoEnemigoRebote.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"

PJ_REGISTER_COMPONENT(SonidoEnemigoRebote)

void SonidoEnemigoRebote::start() { ReboteSonido = object().getComponent<eng::AudioSource>(); }

void SonidoEnemigoRebote::onCollisionEnter(const eng::Collision& c) {
    const eng::Object& o = c.gameObject();
    if (o.compareTag("Player") || o.compareTag("Pilar") || o.compareTag("Barrera")) ReboteSonido->play();
}
