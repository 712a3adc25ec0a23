/*
 * Plays the bounce sound on each collision, then gives a Player-tagged body a purely upward
 * velocity, whatever its speed and direction were on arrival.
 */
#include "game/world/PilarBola.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

PJ_REGISTER_COMPONENT(PilarBola)

void PilarBola::declare(eng::Fields<PilarBola>& f) { f.field("RebotePilarBola", &PilarBola::RebotePilarBola); }

void PilarBola::onCollisionEnter(const eng::Collision& c) {
    RebotePilarBola->play();
    if (!c.gameObject().compareTag("Player")) return;
    c.rigidbody->setVelocity(eng::Vec2{0, 1} * fuerza);
}
