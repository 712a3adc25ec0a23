/*
 * Spawns the aura on start and removes the shield pickup on the player's touch, or through
 * DestruirYDisparar, which leaves DisparoPrefb in its place.
 */
#include "game/powerups/Escudo.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/powerups/AuraIcono.h"

PJ_REGISTER_COMPONENT(Escudo)

void Escudo::declare(eng::Fields<Escudo>& f) {
    f.field("AuraIcono", &Escudo::AuraIcono)
        .field("DisparoPrefb", &Escudo::DisparoPrefb)
        .method("DestruirYDisparar", &Escudo::DestruirYDisparar);
}

void Escudo::start() { MostrarAura(*this, AuraIcono); }

void Escudo::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("Player")) world().destroy(object());
}

void Escudo::DestruirYDisparar() {
    // Spawned first, while the pickup's position can still be read.
    world().instantiate(DisparoPrefb, transform().position(), 0.0f);
    world().destroy(object());
}
