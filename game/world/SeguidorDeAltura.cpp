/*
 * Moves toward the character's height plus an offset on each fixed step, or stays put while there
 * is no body to follow.
 */
#include "game/world/SeguidorDeAltura.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/player/CuerpoVivo.h"

void SeguidorDeAltura::fixedUpdate() {
    if (!SeguirCuerpoVivo(world(), Player)) return;
    const eng::Vec3 p = transform().position();
    const eng::Vec3 objetivo{p.x, Player->position().y + AlturaconelPlayer, p.z};
    transform().setPosition(eng::Vec3::moveTowards(p, objetivo, VelocidadWall * time().deltaTime));
}
