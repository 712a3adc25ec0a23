#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Pauses and resumes game time behind a pause panel.
class BotonDePausa : public eng::Component {
public:
    eng::Ref<eng::Object> Panel;

    void opcionpanel();
    void Volver();

    static void declare(eng::Fields<BotonDePausa>& f) {
        f.field("Panel", &BotonDePausa::Panel).method("opcionpanel", &BotonDePausa::opcionpanel).method("Volver", &BotonDePausa::Volver);
    }

private:
    // The time scale the pause found: a result or won panel that had stopped time
    // must find it still stopped after the pause is left.
    float escalaPrevia_ = 1;
    bool enPausa_ = false;
};
