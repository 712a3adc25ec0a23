/*
 * Declares the holder of one skin name, reached through a shared handle that awake fills.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Keeps the last skin name passed to it; one per scene.
class GestionNivel : public eng::Component {
public:
    static eng::Ref<GestionNivel> Instance;
    eng::Ref<eng::Object> ItachiBoton;
    std::string SkinSelecionados6;

    // The object argument is ignored; only the name is stored.
    void SelecionarSkin(eng::Object* Skin6, const std::string& ItachiSharingam);
    // declare registers this one-argument form as "SelecionarSkin".
    void SelecionarSkinNombre(const std::string& ItachiSharingam) { SelecionarSkin(nullptr, ItachiSharingam); }
    void DeseleccionarSkin();
    void awake() override;
    static void declare(eng::Fields<GestionNivel>& f);
};
