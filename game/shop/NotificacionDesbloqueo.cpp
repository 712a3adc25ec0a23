/*
 * Registers the marker component so that scene data can name its type.
 */
#include "game/shop/NotificacionDesbloqueo.h"

PJ_REGISTER_COMPONENT(NotificacionDesbloqueo)
