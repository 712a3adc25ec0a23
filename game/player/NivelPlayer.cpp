/*
 * Copies the level from player into Nivel on request; a null player leaves Nivel unchanged.
 */
#include "game/player/NivelPlayer.h"

#include "engine/ui/Text.h"
#include "game/player/Player.h"

PJ_REGISTER_COMPONENT(NivelPlayer)

void NivelPlayer::CargarDatos() {
    if (player) Nivel = player->NivelPlayer;
}
