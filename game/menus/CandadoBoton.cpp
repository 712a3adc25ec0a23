/*
 * Sets the lock's visibility to the opposite of the button's interactable flag; without a button
 * the lock stays as it was.
 */
#include "game/menus/CandadoBoton.h"

#include "engine/ui/Button.h"
#include "game/menus/Visibilidad.h"

PJ_REGISTER_COMPONENT(CandadoBoton)

void CandadoBoton::Seguir() {
    if (const eng::Button* b = Boton.tryGet()) menu::Mostrar(Candado, !b->interactable);
}
