/*
 * A "Player" entering the trigger flips two animator bools, is launched straight up at `fuerza`
 * and sounds the bounce; a routine flips the bools back one second later.
 */
#include "game/world/Trampolin.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"

PJ_REGISTER_COMPONENT(Trampolin)

void Trampolin::declare(eng::Fields<Trampolin>& f) { f.field("ReboteSound", &Trampolin::ReboteSound); }

// Fetched once, since both the trigger handler and the routine need it.
void Trampolin::start() { RebotePlayer = getComponent<eng::Animator>(); }

void Trampolin::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    RebotePlayer->setBool("PlayerCollision", true);
    RebotePlayer->setBool("Normal", false);
    startRoutine(VolverANormal(), "VolverANormal");
    rb = other.attachedRigidbody();
    rb->setVelocity(eng::Vec2{0, 1} * fuerza);
    ReboteSound->play();
}

eng::Routine Trampolin::VolverANormal() {
    co_await eng::WaitSeconds{1.0};
    RebotePlayer->setBool("Normal", true);
    RebotePlayer->setBool("PlayerCollision", false);
}
