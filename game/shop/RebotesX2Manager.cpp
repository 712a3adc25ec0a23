/*
 * Registers the double-bounce card and exchanges its balance and level with the record; it has no
 * owned count to load or save.
 */
#include "game/shop/RebotesX2Manager.h"

#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(RebotesX2Manager)

void RebotesX2Manager::declare(eng::Fields<RebotesX2Manager>& f) {
    declareNotificacion(f);
    declareNiveles(f);
    f.field("RebotesNivelBoton", &RebotesX2Manager::RebotesNivelBoton)
        .method("ActualizarNivelRebotes", &RebotesX2Manager::ActualizarNivelRebotes)
        .method("ActualizarPrecioRebotes", &RebotesX2Manager::ActualizarPrecioRebotes)
        .method("ActualizarNivelText", &RebotesX2Manager::ActualizarNivelText)
        .method("GuardarDatos", &RebotesX2Manager::GuardarDatos);
}

void RebotesX2Manager::Leer(const PlayerData& d) {
    CoinRebotes = d.CoinData;
    NivelRebotes = d.RebotesNivelData;
}

// Called with the price already taken and the level already raised, so both reach the file in the
// same save.
void RebotesX2Manager::Escribir(PlayerData& d) const {
    d.CoinData = CoinRebotes;
    d.RebotesNivelData = NivelRebotes;
}
