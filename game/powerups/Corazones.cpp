/*
 * Spawns the heart's aura on start and destroys the pickup when its trigger meets a Player or
 * Pilar object.
 */
#include "game/powerups/Corazones.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/powerups/AuraIcono.h"

PJ_REGISTER_COMPONENT(Corazones)

void Corazones::declare(eng::Fields<Corazones>& f) { f.field("AuraIcono", &Corazones::AuraIcono); }

void Corazones::start() { MostrarAura(*this, AuraIcono); }

void Corazones::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("Player") || other.object().compareTag("Pilar")) world().destroy(object());
}
