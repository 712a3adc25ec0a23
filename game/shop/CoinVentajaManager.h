/*
 * Supplies the coin card's own storage to the shared upgrade logic: the base asks for each copy
 * through a virtual accessor and changes it in place, then calls Leer and Escribir to exchange the
 * copies with the record.
 */
#pragma once
#include "game/shop/TarjetaMejora.h"

// The coin advantage's card.
class CoinVentajaManager : public TarjetaMejora {
public:
    int CoinVentaja = 0;
    int NivelCoinVentaja = 0;
    int VentajaCoinCantidad = 0;
    eng::Ref<eng::Object> PanelCoin;
    eng::Ref<eng::Object> NotificacionCoin;
    // Set by the base's start from the preference under ClaveNotificado, and again when the notice
    // is shown.
    bool Notificado = false;
    eng::Ref<eng::Button> CoinNivelBoton;

    // SubirNivel is protected in the base; this is the card's public way in.
    void ActualizarNivelCoin() { SubirNivel(); }
    void ActualizarPrecioCoin() { MostrarPrecio(); }

    const char* TipoRecargable() const override { return "CoinVentajaManager"; }

    static void declare(eng::Fields<CoinVentajaManager>& f);

protected:
    int* CopiaCoin() override { return &CoinVentaja; }
    int* CopiaNivel() override { return &NivelCoinVentaja; }
    int* CopiaCantidad() override { return &VentajaCoinCantidad; }
    eng::Ref<eng::Object>* ObjetoPanel() override { return &PanelCoin; }
    eng::Ref<eng::Object>* ObjetoNotificacion() override { return &NotificacionCoin; }
    bool* BanderaNotificado() override { return &Notificado; }
    const char* ClaveNotificado() const override { return "Notificado"; }
    eng::Ref<eng::Button>* BotonNivel() override { return &CoinNivelBoton; }
    void Leer(const PlayerData& d) override;
    void Escribir(PlayerData& d) const override;
};
