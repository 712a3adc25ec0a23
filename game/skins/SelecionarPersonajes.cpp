/*
 * Stores the skin name handed to SeleccionarSkinHab6 in the platform preferences, replacing the
 * previous choice, and calls Save in the same call.
 */
#include "game/skins/SelecionarPersonajes.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

PJ_REGISTER_COMPONENT(SelecionarPersonajes)

void SelecionarPersonajes::declare(eng::Fields<SelecionarPersonajes>& f) {
    f.method("SeleccionarSkinHab6", &SelecionarPersonajes::SeleccionarSkinHab6);
}

void SelecionarPersonajes::SeleccionarSkinHab6(const std::string& Skin6) {
    eng::platform().prefs->SetString("ItachiSharingam", Skin6);
    eng::platform().prefs->Save();
}
