/*
 * Offers the shared upgrade logic a balance, a level and a button but no count, panel or notice,
 * so the base's panel and unlock steps do nothing for this card.
 */
#pragma once
#include "game/shop/TarjetaMejora.h"

// The double-bounce card: levels only, reached once the menu shows its entry.
class RebotesX2Manager : public TarjetaMejora {
public:
    int CoinRebotes = 0;
    int NivelRebotes = 0;
    eng::Ref<eng::Button> RebotesNivelBoton;

    void ActualizarNivelRebotes() { SubirNivel(); }
    void ActualizarPrecioRebotes() { MostrarPrecio(); }

    const char* TipoRecargable() const override { return "RebotesX2Manager"; }

    static void declare(eng::Fields<RebotesX2Manager>& f);

protected:
    int* CopiaCoin() override { return &CoinRebotes; }
    int* CopiaNivel() override { return &NivelRebotes; }
    // Start therefore leaves the insufficient-funds panel as the scene has it.
    bool OcultaInsuficienteAlEmpezar() const override { return false; }
    eng::Ref<eng::Button>* BotonNivel() override { return &RebotesNivelBoton; }
    void Leer(const PlayerData& d) override;
    void Escribir(PlayerData& d) const override;
};
