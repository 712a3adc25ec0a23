/*
 * Destroys its own object when a particle hits something tagged Enemigo or DisparoEnemigo; other
 * hits change nothing.
 */
#include "game/powerups/EscudoCollison.h"

#include "engine/core/World.h"

PJ_REGISTER_COMPONENT(EscudoCollison)

void EscudoCollison::declare(eng::Fields<EscudoCollison>&) {}

void EscudoCollison::onParticleCollision(eng::Object& other) {
    if (other.compareTag("Enemigo") || other.compareTag("DisparoEnemigo")) world().destroy(object());
}
