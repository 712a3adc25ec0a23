#include "game/powerups/EstrellaVentajaMap.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemigoComun.h"

PJ_REGISTER_COMPONENT(EstrellaVentajaMap)

void EstrellaVentajaMap::declare(eng::Fields<EstrellaVentajaMap>& f) {
    f.field("AuraIcono", &EstrellaVentajaMap::AuraIcono).field("EstrellaPrefab", &EstrellaVentajaMap::EstrellaPrefab);
}

void EstrellaVentajaMap::start() {
    if (!AuraIcono) return;
    eng::Object& aura = world().instantiate(AuraIcono, transform().position(), 0.0f);
    aura.transform().setParent(&object(), true);
    aura.transform().setLocalScale({kEscalaAura, kEscalaAura, kEscalaAura});
    if (auto* ps = aura.getComponentInChildren<eng::ParticleSystem>(true)) ps->play();
}

void EstrellaVentajaMap::onTriggerEnter(eng::Collider& other) {
    if (Retirado() || !other.object().compareTag("Player")) return;
    eng::Object& estrella = world().instantiate(EstrellaPrefab, transform().position(), 0.0f);
    // Left behind by a climb, it goes with the pickups once far below the character.
    EnemigoComun::LimpiarConLaPila(world(), estrella);
    Retirar();
}
