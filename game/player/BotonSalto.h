#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class Player;

// An older jump button kept for scenes that still bind it; the character wires its
// own jump button, so this one does nothing.
class BotonSalto : public eng::Component {
public:
    float FuerzaSalto = 900;

    void ButtonSalto() {}
    void start() override;

    static void declare(eng::Fields<BotonSalto>& f) {
        f.field("FuerzaSalto", &BotonSalto::FuerzaSalto).method("ButtonSalto", &BotonSalto::ButtonSalto);
    }

private:
    eng::Ref<Player> player;
};
