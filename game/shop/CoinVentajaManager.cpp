/*
 * Registers the coin card's fields and operations and moves its three numbers between the card and
 * the shared player record. The base class decides when: Leer runs inside CargarDatos, Escribir
 * inside a save.
 */
#include "game/shop/CoinVentajaManager.h"

#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(CoinVentajaManager)

void CoinVentajaManager::declare(eng::Fields<CoinVentajaManager>& f) {
    declareNotificacion(f);
    declareNiveles(f);
    f.field("PanelCoin", &CoinVentajaManager::PanelCoin)
        .field("NotificacionCoin", &CoinVentajaManager::NotificacionCoin)
        .field("CoinNivelBoton", &CoinVentajaManager::CoinNivelBoton)
        .method("ActualizarNivelCoin", &CoinVentajaManager::ActualizarNivelCoin)
        .method("ActualizarPrecioCoin", &CoinVentajaManager::ActualizarPrecioCoin)
        .method("ActualizarNivelText", &CoinVentajaManager::ActualizarNivelText)
        .method("GuardarDatos", &CoinVentajaManager::GuardarDatos)
        .method("ActivarPaneles", &CoinVentajaManager::ActivarPaneles)
        .method("NotificacionDesbloqueo", &CoinVentajaManager::NotificacionDesbloqueo);
}

// The level is taken as stored; CargarDatos clamps it to 0 to 5 straight after this call.
void CoinVentajaManager::Leer(const PlayerData& d) {
    CoinVentaja = d.CoinData;
    NivelCoinVentaja = d.NivelCoinVentajaData;
    VentajaCoinCantidad = d.CoinVentajaData;
}

// The balance is written whole from the card's copy, so that copy must match the record before a
// level is bought.
void CoinVentajaManager::Escribir(PlayerData& d) const {
    d.CoinData = CoinVentaja;
    d.NivelCoinVentajaData = NivelCoinVentaja;
    d.CoinVentajaData = VentajaCoinCantidad;
}
