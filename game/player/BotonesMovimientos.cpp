/*
 * Forwards press and release events to one cached Player. Update fills the cache with the first
 * active character and searches again once that one is unset or destroyed. Until a character is
 * found, the events are dropped.
 */
#include "game/player/BotonesMovimientos.h"

#include "engine/core/World.h"
#include "game/player/Player.h"

PJ_REGISTER_COMPONENT(BotonesMovimientos)

void BotonesMovimientos::update() {
    // Once found the character stays ours, dead (inactive) or not, until it is removed.
    if (PlayerActivo && !PlayerActivo->object().destroyed()) return;
    PlayerActivo = nullptr;
    for (Player* p : world().findObjectsOfType<Player>()) {
        if (p->object().activeInHierarchy()) {
            PlayerActivo = p;
            return;
        }
    }
}

void BotonesMovimientos::PresinarIzq() {
    if (PlayerActivo) PlayerActivo->PresionarIzq();
}
void BotonesMovimientos::SoltarIzq() {
    if (PlayerActivo) PlayerActivo->SoltarIzq();
}
void BotonesMovimientos::PresinarDer() {
    if (PlayerActivo) PlayerActivo->PresionarDer();
}
void BotonesMovimientos::SoltarDer() {
    if (PlayerActivo) PlayerActivo->SoltarDer();
}
