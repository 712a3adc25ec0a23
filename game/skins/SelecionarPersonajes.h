#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Keeps a skin name under the preference "ItachiSharingam".
class SelecionarPersonajes : public eng::Component {
public:
    void SeleccionarSkinHab6(const std::string& Skin6);
    static void declare(eng::Fields<SelecionarPersonajes>& f);
};
