/*
 * Looks up the audio source on its own object at start and replays it when a collision with the
 * character begins.
 */
#include "game/menus/SonidoRebotePilar.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"

PJ_REGISTER_COMPONENT(SonidoRebotePilar)

void SonidoRebotePilar::start() { ReboteSonido = object().getComponent<eng::AudioSource>(); }

void SonidoRebotePilar::onCollisionEnter(const eng::Collision& c) {
    const eng::Object& o = c.gameObject();
    if (o.compareTag("Player")) ReboteSonido->play();
}
