/*
 * Registers the marker type with the engine so scenes can carry it.
 */
#include "game/enemies/BolaEnemigoPlataforma.h"

PJ_REGISTER_COMPONENT(BolaEnemigoPlataforma)
