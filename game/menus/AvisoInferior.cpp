/*
 * Asks the skin catalogues first, and the upgrade cards only when no catalogue reports a notice on
 * screen.
 */
#include "game/menus/AvisoInferior.h"

#include "engine/core/World.h"
#include "game/shop/TarjetaMejora.h"
#include "game/skins/Personajes.h"

bool AvisoInferiorOcupado(const eng::World& w) {
    bool ocupado = false;
    w.eachOfType<Personajes>(true, [&](Personajes* p) { return ocupado = p->NotificacionEnPantalla(); });
    if (!ocupado) w.eachOfType<TarjetaMejora>(true, [&](TarjetaMejora* t) { return ocupado = t->AvisoEnPantalla(); });
    return ocupado;
}
