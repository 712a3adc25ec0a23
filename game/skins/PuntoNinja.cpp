/*
 * Holds the sprite at full alpha on each update while the ability found at start lives.
 */
#include "game/skins/PuntoNinja.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/skins/NinjaHabilidad.h"

PJ_REGISTER_COMPONENT(PuntoNinja)

void PuntoNinja::declare(eng::Fields<PuntoNinja>&) {}

void PuntoNinja::start() {
    // Searched for once, so an ability created later goes unnoticed.
    Ninja = world().findObjectOfType<NinjaHabilidad>();
    rb = getComponent<eng::Rigidbody>();
}

void PuntoNinja::update() {
    if (!Ninja) return;
    if (auto* sprite = getComponent<eng::SpriteRenderer>()) sprite->color.a = 1;
}
