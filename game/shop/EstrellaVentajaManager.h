/*
 * Plugs the star's storage into the shared upgrade logic: the accessors hand out pointers to the
 * members below, and the base reads, charges, levels and shows through them. Loading must come
 * first, since the copies start at 0.
 */
#pragma once
#include "game/shop/TarjetaMejora.h"

// The star companion's card. It shares the coin card's notice key.
class EstrellaVentajaManager : public TarjetaMejora {
public:
    int CoinVentaja = 0;
    int NivelEstrella = 0;
    // The owned count, not the level: it decides whether the panel shows, while NivelEstrella
    // picks the price.
    int Estrella = 0;
    eng::Ref<eng::Object> PanelEstrella;
    eng::Ref<eng::Object> NotificacionEstrella;
    bool Notificado = false;
    eng::Ref<eng::Button> EstrellaNivelBoton;

    void ActualizarNivelEstrella() { SubirNivel(); }
    void ActualizarPrecioEstrella() { MostrarPrecio(); }

    const char* TipoRecargable() const override { return "EstrellaVentajaManager"; }

    static void declare(eng::Fields<EstrellaVentajaManager>& f);

protected:
    int* CopiaCoin() override { return &CoinVentaja; }
    int* CopiaNivel() override { return &NivelEstrella; }
    int* CopiaCantidad() override { return &Estrella; }
    eng::Ref<eng::Object>* ObjetoPanel() override { return &PanelEstrella; }
    eng::Ref<eng::Object>* ObjetoNotificacion() override { return &NotificacionEstrella; }
    bool* BanderaNotificado() override { return &Notificado; }
    const char* ClaveNotificado() const override { return "Notificado"; }
    // The base adds its level-up listener to this button at start and disables the button at the
    // top level.
    eng::Ref<eng::Button>* BotonNivel() override { return &EstrellaNivelBoton; }
    void Leer(const PlayerData& d) override;
    void Escribir(PlayerData& d) const override;
};
