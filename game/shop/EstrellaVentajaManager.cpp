/*
 * Registers the star card and ties its copies to the star fields of the record. Loading and saving
 * both go through the base, which calls Leer after reading the file and Escribir just before
 * writing it.
 */
#include "game/shop/EstrellaVentajaManager.h"

#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(EstrellaVentajaManager)

void EstrellaVentajaManager::declare(eng::Fields<EstrellaVentajaManager>& f) {
    // The two base helpers register the inputs shared by cards; the chain below adds only what is
    // this card's own.
    declareNotificacion(f);
    declareNiveles(f);
    f.field("PanelEstrella", &EstrellaVentajaManager::PanelEstrella)
        .field("NotificacionEstrella", &EstrellaVentajaManager::NotificacionEstrella)
        .field("EstrellaNivelBoton", &EstrellaVentajaManager::EstrellaNivelBoton)
        .method("ActualizarNivelEstrella", &EstrellaVentajaManager::ActualizarNivelEstrella)
        .method("ActualizarPrecioEstrella", &EstrellaVentajaManager::ActualizarPrecioEstrella)
        .method("ActualizarNivelText", &EstrellaVentajaManager::ActualizarNivelText)
        .method("GuardarDatos", &EstrellaVentajaManager::GuardarDatos)
        .method("ActivarPaneles", &EstrellaVentajaManager::ActivarPaneles)
        .method("NotificacionDesbloqueo", &EstrellaVentajaManager::NotificacionDesbloqueo);
}

void EstrellaVentajaManager::Leer(const PlayerData& d) {
    CoinVentaja = d.CoinData;
    NivelEstrella = d.EstrellaNivelData;
    Estrella = d.EstrellaVentajaData;
}

// Fields not named here keep what the shared record already holds, so the card leaves other
// progress alone.
void EstrellaVentajaManager::Escribir(PlayerData& d) const {
    d.CoinData = CoinVentaja;
    d.EstrellaNivelData = NivelEstrella;
    d.EstrellaVentajaData = Estrella;
}
