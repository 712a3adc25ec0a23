#include "game/shop/AddBoton.h"

#include "game/menus/Visibilidad.h"

PJ_REGISTER_COMPONENT(AddBoton)

using menu::Mostrar;

void AddBoton::start() {
    Mostrar(CorazonPanel, false);
    Mostrar(RebotesAmarillosPanel, false);
    Mostrar(RebotesPanel, false);
}

void AddBoton::AbrilPanelCorazones() { Mostrar(CorazonPanel, true); }
void AddBoton::CerrarPanelCorazones() { Mostrar(CorazonPanel, false); }
void AddBoton::AbrilPanelAmarillo() { Mostrar(RebotesAmarillosPanel, true); }
void AddBoton::CerrarPanelAmarillo() { Mostrar(RebotesAmarillosPanel, false); }
void AddBoton::AbrilPanelRebote() { Mostrar(RebotesPanel, true); }
void AddBoton::CerrarPanelRebotes() { Mostrar(RebotesPanel, false); }
