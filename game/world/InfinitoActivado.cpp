/*
 * Sets the flag in awake, before MapaManager::start reads it while placing the first pillars.
 */
#include "game/world/InfinitoActivado.h"

#include "engine/core/World.h"
#include "game/world/MapaManager.h"

PJ_REGISTER_COMPONENT(InfinitoActivado)

void InfinitoActivado::ActivarInfinito() {
    if (!m_MapaManager) m_MapaManager = world().findObjectOfType<MapaManager>(true);
    m_MapaManager->NivelInfinitoActivado = true;
}
