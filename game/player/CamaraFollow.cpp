/*
 * Eases the camera towards a target that update takes from the followed characters and clamps to
 * the bounds. Awake sets the starting position.
 */
#include "game/player/CamaraFollow.h"

#include "engine/core/World.h"

PJ_REGISTER_COMPONENT(CamaraFollow)

namespace {
// The lower bound is tested first, so crossed bounds hold the value at the lower one.
float limitar(float v, float bajo, float alto) {
    if (v < bajo) return bajo;
    if (v > alto) return alto;
    return v;
}
}  // namespace

void CamaraFollow::awake() {
    posX = target_posX + DerechaMax;
    posY = target_posY + AlturaMin;
    transform().setPosition({posX, posY, kProfundidad});
}

void CamaraFollow::update() {
    if (!CamaraEncendida) return;
    if (!players.empty()) {
        for (auto& p : players) {
            // With no entry active, the last target stays in force.
            if (!p || !p->activeInHierarchy()) continue;
            eng::Vec3 donde = p->transform().position();
            target_posX = donde.x;
            target_posY = donde.y;
            break;
        }
        posX = limitar(target_posX, IzqMax, DerechaMax);
        posY = limitar(target_posY, AlturaMin, AlturaMAx);
    }
    // A speed of 5 at 0.02 s closes a tenth of the gap; the cap at 1 prevents overshooting on long
    // frames.
    float t = eng::clamp01(velocidadCamara * time().deltaTime);
    eng::Vec3 p = transform().position();
    transform().setPosition(p + (eng::Vec3{posX, posY, kProfundidad} - p) * t);
}
