/*
 * Raises the map-level flag on the world manager, which is looked up by type only when the scene
 * left the reference empty.
 */
#include "game/world/NivelActivado.h"

#include "engine/core/World.h"
#include "game/world/MapaManager.h"

PJ_REGISTER_COMPONENT(NivelActivado)

void NivelActivado::ActivarInfinito() {
    if (!m_MapaManager) m_MapaManager = world().findObjectOfType<MapaManager>(true);
    m_MapaManager->NivelActivado = true;
}
