/*
 * Registers the turbo card, exposes its fields and methods by name, and moves three numbers
 * between the component and PlayerData. Leer fills the copies and Escribir puts them back, so both
 * must cover the same fields.
 */
#include "game/shop/TurboManager.h"

#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(TurboManager)

void TurboManager::declare(eng::Fields<TurboManager>& f) {
    declareNotificacion(f);
    declareNiveles(f);
    f.field("PanelTurbo", &TurboManager::PanelTurbo)
        .field("NotificacionTurbo", &TurboManager::NotificacionTurbo)
        .field("TurboNivelBoton", &TurboManager::TurboNivelBoton)
        .method("ActualizarNivel", &TurboManager::ActualizarNivel)
        .method("ActualizarPrecio", &TurboManager::ActualizarPrecio)
        .method("ActualizarNivelText", &TurboManager::ActualizarNivelText)
        .method("GuardarDatos", &TurboManager::GuardarDatos)
        .method("ActivarPaneles", &TurboManager::ActivarPaneles)
        .method("NotificacionDesbloqueo", &TurboManager::NotificacionDesbloqueo);
}

void TurboManager::Leer(const PlayerData& d) {
    CoinVentaja = d.CoinData;
    NivelTurbo = d.TurboNivelData;
    TurboCantidadCantidad = d.TurboCantidadData;
}

// Touches these three fields alone; the rest of d stays as the caller passed it.
void TurboManager::Escribir(PlayerData& d) const {
    d.CoinData = CoinVentaja;
    d.TurboNivelData = NivelTurbo;
    d.TurboCantidadData = TurboCantidadCantidad;
}
