/*
 * Gives the shared upgrade logic the shield's balance, level, count, panel, notice and button by
 * pointer, so that buying a level or showing the notice works on this card's members without any
 * code of its own.
 */
#pragma once
#include "game/shop/TarjetaMejora.h"

// The shield's card.
class EscudoManager : public TarjetaMejora {
public:
    int CoinVentaja = 0;
    int NivelEscudo = 0;
    // Above 0 means owned: ActivarPaneles then shows the panel, and the notice may appear.
    int EscudoCantidad = 0;
    eng::Ref<eng::Object> PanelEscudo;
    eng::Ref<eng::Object> NotificacionEscudo;
    bool NotificadoEscudo = false;
    eng::Ref<eng::Button> EscudoNivelBoton;

    void ActualizarNivelEscudo() { SubirNivel(); }
    void ActualizarPrecioEscudo() { MostrarPrecio(); }

    const char* TipoRecargable() const override { return "EscudoManager"; }

    static void declare(eng::Fields<EscudoManager>& f);

protected:
    // The base subtracts the price through this pointer and restores the old value through it when
    // the save fails.
    int* CopiaCoin() override { return &CoinVentaja; }
    int* CopiaNivel() override { return &NivelEscudo; }
    int* CopiaCantidad() override { return &EscudoCantidad; }
    eng::Ref<eng::Object>* ObjetoPanel() override { return &PanelEscudo; }
    eng::Ref<eng::Object>* ObjetoNotificacion() override { return &NotificacionEscudo; }
    bool* BanderaNotificado() override { return &NotificadoEscudo; }
    const char* ClaveNotificado() const override { return "NotificadoEscudo"; }
    eng::Ref<eng::Button>* BotonNivel() override { return &EscudoNivelBoton; }
    void Leer(const PlayerData& d) override;
    void Escribir(PlayerData& d) const override;
};
