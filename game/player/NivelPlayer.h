#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Text;
}
class Player;

// A copy of the character's level for a label.
class NivelPlayer : public eng::Component {
public:
    eng::Ref<eng::Text> NivelText;
    int Nivel = 0;

    void CargarDatos();

    static void declare(eng::Fields<NivelPlayer>& f) {
        f.field("NivelText", &NivelPlayer::NivelText)
            .field("Nivel", &NivelPlayer::Nivel)
            .method("CargarDatos", &NivelPlayer::CargarDatos);
    }

private:
    eng::Ref<Player> player;  // nothing sets it, so CargarDatos leaves Nivel alone
};
