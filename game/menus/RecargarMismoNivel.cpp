/*
 * Loads scene T1 by name, whichever scene the button is in.
 */
#include "game/menus/RecargarMismoNivel.h"

#include "engine/core/World.h"

PJ_REGISTER_COMPONENT(RecargarMismoNivel)

void RecargarMismoNivel::RecargarNivel() { world().loadScene("T1"); }
