/*
 * Supplies the turbo-specific parts of a TarjetaMejora card: its storage, its mapping to
 * PlayerData and its names. The overrides hand out addresses of this object's own members, so code
 * that holds the base type can read and change them without knowing the turbo names.
 */
#pragma once
#include "game/shop/TarjetaMejora.h"

// The turbo pad's card.
class TurboManager : public TarjetaMejora {
public:
    int CoinVentaja = 0;
    int NivelTurbo = 0;
    int TurboCantidadCantidad = 0;
    eng::Ref<eng::Object> PanelTurbo;
    eng::Ref<eng::Object> NotificacionTurbo;
    bool NotificadoTurbo = false;
    eng::Ref<eng::Button> TurboNivelBoton;

    void ActualizarNivel() { SubirNivel(); }
    void ActualizarPrecio() { MostrarPrecio(); }

    const char* TipoRecargable() const override { return "TurboManager"; }

    static void declare(eng::Fields<TurboManager>& f);

protected:
    // An address rather than a value: a write through it changes CoinVentaja itself, which
    // Escribir then stores as CoinData.
    int* CopiaCoin() override { return &CoinVentaja; }
    int* CopiaNivel() override { return &NivelTurbo; }
    int* CopiaCantidad() override { return &TurboCantidadCantidad; }
    eng::Ref<eng::Object>* ObjetoPanel() override { return &PanelTurbo; }
    eng::Ref<eng::Object>* ObjetoNotificacion() override { return &NotificacionTurbo; }
    bool* BanderaNotificado() override { return &NotificadoTurbo; }
    const char* ClaveNotificado() const override { return "NotificadoTurbo"; }
    eng::Ref<eng::Button>* BotonNivel() override { return &TurboNivelBoton; }
    void Leer(const PlayerData& d) override;
    void Escribir(PlayerData& d) const override;
};
