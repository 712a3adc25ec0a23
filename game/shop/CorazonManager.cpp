/*
 * Registers the heart card and reads its owned count from the record; with no level copy to offer,
 * it makes the base's start skip prices, button and flame.
 */
#include "game/shop/CorazonManager.h"

#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(CorazonManager)

void CorazonManager::declare(eng::Fields<CorazonManager>& f) {
    declareNotificacion(f);
    f.field("PanelCorazon", &CorazonManager::PanelCorazon)
        .field("CorazonNotificacion", &CorazonManager::CorazonNotificacion)
        .method("ActivarPaneles", &CorazonManager::ActivarPaneles)
        .method("NotificacionDesbloqueo", &CorazonManager::NotificacionDesbloqueo);
}

void CorazonManager::Leer(const PlayerData& d) { CorazaonVentaja = d.CorazonVentaja; }
