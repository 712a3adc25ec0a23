/*
 * Hides the three panels on start and shows or hides each one from its own pair of methods.
 */
#include "game/shop/AddBoton.h"

#include "engine/core/World.h"
#include "game/menus/Visibilidad.h"

PJ_REGISTER_COMPONENT(AddBoton)

using menu::Mostrar;

void AddBoton::start() {
    Mostrar(CorazonPanel, false);
    Mostrar(RebotesAmarillosPanel, false);
    Mostrar(RebotesPanel, false);
}

// The panels lead to adverts: with a scene change on its way none opens.
void AddBoton::AbrilPanelCorazones() { Mostrar(CorazonPanel, !world().sceneChangePending()); }
void AddBoton::CerrarPanelCorazones() { Mostrar(CorazonPanel, false); }
// The negated flag is passed straight on, so a press during a pending scene change also hides a
// panel that was already open.
void AddBoton::AbrilPanelAmarillo() { Mostrar(RebotesAmarillosPanel, !world().sceneChangePending()); }
void AddBoton::CerrarPanelAmarillo() { Mostrar(RebotesAmarillosPanel, false); }
void AddBoton::AbrilPanelRebote() { Mostrar(RebotesPanel, !world().sceneChangePending()); }
void AddBoton::CerrarPanelRebotes() { Mostrar(RebotesPanel, false); }
