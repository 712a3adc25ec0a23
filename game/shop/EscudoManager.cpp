/*
 * Registers the shield card and copies balance, level and owned count in and out of the record.
 * The copies are left out of declare because the base's CargarDatos fills them.
 */
#include "game/shop/EscudoManager.h"

#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(EscudoManager)

void EscudoManager::declare(eng::Fields<EscudoManager>& f) {
    declareNotificacion(f);
    declareNiveles(f);
    f.field("PanelEscudo", &EscudoManager::PanelEscudo)
        .field("NotificacionEscudo", &EscudoManager::NotificacionEscudo)
        .field("EscudoNivelBoton", &EscudoManager::EscudoNivelBoton)
        .method("ActualizarNivelEscudo", &EscudoManager::ActualizarNivelEscudo)
        .method("ActualizarPrecioEscudo", &EscudoManager::ActualizarPrecioEscudo)
        .method("ActualizarNivelText", &EscudoManager::ActualizarNivelText)
        .method("GuardarDatos", &EscudoManager::GuardarDatos)
        .method("ActivarPaneles", &EscudoManager::ActivarPaneles)
        .method("NotificacionDesbloqueo", &EscudoManager::NotificacionDesbloqueo);
}

// Each load overwrites the copies, so a change that was not saved is lost here.
void EscudoManager::Leer(const PlayerData& d) {
    CoinVentaja = d.CoinData;
    NivelEscudo = d.NivelEscudoData;
    EscudoCantidad = d.CantidaddEscudoData;
}

// Must cover the same three fields as Leer: one written but not read would put the card's default
// 0 into the record.
void EscudoManager::Escribir(PlayerData& d) const {
    d.CoinData = CoinVentaja;
    d.NivelEscudoData = NivelEscudo;
    d.CantidaddEscudoData = EscudoCantidad;
}
