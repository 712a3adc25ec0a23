/*
 * Saves a change to the shared record as all or nothing, undoing it in memory when the write
 * fails.
 */
#include "game/shop/GuardadoSeguro.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "game/state/PlayerData.h"

bool GuardarRegistro(const std::function<void(PlayerData&)>& escribir) {
    PlayerData& d = PlayerData::Instance();
    // Taken before escribir runs, so it still holds the old values if the reload below fails too.
    PlayerData antes = d;
    escribir(d);
    try {
        d.SaveDataAndWait();
        return true;
    } catch (const eng::Error& e) {
        eng::log::error(std::string("No se pudo guardar la compra: ") + e.what());
    }
    try {
        d.Load();
    } catch (const eng::Error&) {
        d.CopyFrom(antes);
    }
    return false;
}
