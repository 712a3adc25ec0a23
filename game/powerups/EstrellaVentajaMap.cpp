/*
 * Shows the aura on start and, on the player's touch, spawns the star where the pickup is and
 * retires the pickup.
 */
#include "game/powerups/EstrellaVentajaMap.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemigoComun.h"
#include "game/powerups/AuraIcono.h"

PJ_REGISTER_COMPONENT(EstrellaVentajaMap)

void EstrellaVentajaMap::declare(eng::Fields<EstrellaVentajaMap>& f) {
    f.field("AuraIcono", &EstrellaVentajaMap::AuraIcono).field("EstrellaPrefab", &EstrellaVentajaMap::EstrellaPrefab);
}

void EstrellaVentajaMap::start() { MostrarAura(*this, AuraIcono); }

void EstrellaVentajaMap::onTriggerEnter(eng::Collider& other) {
    // The Retirado check keeps a second touch from leaving a second star while the pickup is on
    // its way out.
    if (Retirado() || !other.object().compareTag("Player")) return;
    eng::Object& estrella = world().instantiate(EstrellaPrefab, transform().position(), 0.0f);
    // Left behind by a climb, it goes with the pickups once far below the character.
    EnemigoComun::LimpiarConLaPila(world(), estrella);
    Retirar();
}
