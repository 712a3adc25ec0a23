/*
 * Stops and restores the world's time scale; a repeated opcionpanel keeps the first stored scale,
 * so Volver never returns to the pause's own 0.
 */
#include "game/menus/BotonDePausa.h"

#include "engine/core/World.h"
#include "game/menus/Visibilidad.h"

PJ_REGISTER_COMPONENT(BotonDePausa)

void BotonDePausa::opcionpanel() {
    if (!enPausa_) escalaPrevia_ = world().time().timeScale;
    enPausa_ = true;
    world().setTimeScale(0);
    menu::Mostrar(Panel, true);
}

void BotonDePausa::Volver() {
    world().setTimeScale(enPausa_ ? escalaPrevia_ : 1);
    enPausa_ = false;
    menu::Mostrar(Panel, false);
}
