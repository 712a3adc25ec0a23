/*
 * Registers the laser marker with the engine so scenes can carry it.
 */
#include "game/enemies/EnemigoLaser.h"

PJ_REGISTER_COMPONENT(EnemigoLaser)
