/*
 * Looks up the scene's MapaManager on start and shows the aura; a player's touch destroys the
 * pickup if that manager is there.
 */
#include "game/powerups/ReboteX2.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/powerups/AuraIcono.h"
#include "game/world/MapaManager.h"

PJ_REGISTER_COMPONENT(ReboteX2)

void ReboteX2::declare(eng::Fields<ReboteX2>& f) { f.field("AuraIcono", &ReboteX2::AuraIcono); }

void ReboteX2::start() {
    infinito = world().findObjectOfType<MapaManager>();
    MostrarAura(*this, AuraIcono);
}

void ReboteX2::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("Player") && infinito) world().destroy(object());
}
