#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Shows a set of objects only while the character is within visionRadio of this object.
class TextoDistancia : public eng::Component {
public:
    std::vector<eng::Ref<eng::Transform>> Objetos;
    eng::Ref<eng::Transform> Player;
    float visionRadio = 0;

    void update() override;

    static void declare(eng::Fields<TextoDistancia>& f) {
        f.field("Objetos", &TextoDistancia::Objetos)
            .field("Player", &TextoDistancia::Player)
            .field("visionRadio", &TextoDistancia::visionRadio);
    }
};
