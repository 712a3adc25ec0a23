/*
 * Keeps a chosen skin name as plain text and lets one live instance be reached through a static
 * handle.
 */
#include "game/skins/GestionNivel.h"

#include "engine/core/World.h"

PJ_REGISTER_COMPONENT(GestionNivel)

eng::Ref<GestionNivel> GestionNivel::Instance;

void GestionNivel::declare(eng::Fields<GestionNivel>& f) {
    f.field("ItachiBoton", &GestionNivel::ItachiBoton)
        .method("SelecionarSkin", &GestionNivel::SelecionarSkinNombre)
        .method("DeseleccionarSkin", &GestionNivel::DeseleccionarSkin);
}

void GestionNivel::awake() {
    GestionNivel* vivo = Instance.tryGet();
    // An earlier instance already marked destroyed does not count, so the newcomer takes its place
    // instead of removing itself.
    if (vivo && vivo != this && !vivo->object().destroyed()) {
        world().destroy(object());
        return;
    }
    Instance = this;
}

void GestionNivel::SelecionarSkin(eng::Object*, const std::string& ItachiSharingam) {
    SkinSelecionados6 = ItachiSharingam;
}

void GestionNivel::DeseleccionarSkin() { SkinSelecionados6.clear(); }
