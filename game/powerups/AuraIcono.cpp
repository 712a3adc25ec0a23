/*
 * Spawns the aura template at the pickup, parents it there and starts its particles.
 */
#include "game/powerups/AuraIcono.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace {
constexpr float kEscalaAura = 0.38939855f;
}

void MostrarAura(eng::Component& pickup, const eng::TemplateRef& aura) {
    if (!aura) return;
    eng::Object& copia = pickup.world().instantiate(aura, pickup.transform().position(), 0.0f);
    copia.transform().setParent(&pickup.object(), true);
    // Set after parenting, so the scale is relative to the pickup.
    copia.transform().setLocalScale({kEscalaAura, kEscalaAura, kEscalaAura});
    if (auto* ps = copia.getComponentInChildren<eng::ParticleSystem>(true)) ps->play();
}
