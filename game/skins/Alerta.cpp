/*
 * Registers the marker component; declare exposes no fields, so Byakugan is not among them.
 */
#include "game/skins/Alerta.h"

PJ_REGISTER_COMPONENT(Alerta)

void Alerta::declare(eng::Fields<Alerta>&) {}
