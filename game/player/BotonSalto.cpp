/*
 * Fetches the Player from its own object at start.
 */
#include "game/player/BotonSalto.h"

#include "game/player/Player.h"

PJ_REGISTER_COMPONENT(BotonSalto)

void BotonSalto::start() { player = getComponent<Player>(); }
