/*
 * Declares a component with three panel references, each with an opening and a closing method, and
 * registers them by name in declare.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Opens and closes the three panels the add buttons beside the counters lead to.
class AddBoton : public eng::Component {
public:
    // Independent of each other: opening one does not close the others.
    eng::Ref<eng::Object> CorazonPanel, RebotesAmarillosPanel, RebotesPanel;

    void AbrilPanelCorazones();
    void CerrarPanelCorazones();
    void AbrilPanelAmarillo();
    void CerrarPanelAmarillo();
    void AbrilPanelRebote();
    void CerrarPanelRebotes();

    void start() override;

    static void declare(eng::Fields<AddBoton>& f) {
        // The strings are the registered names, so renaming a member in C++ alone does not change
        // them; the spelling Abril is part of them.
        f.field("CorazonPanel", &AddBoton::CorazonPanel)
            .field("RebotesAmarillosPanel", &AddBoton::RebotesAmarillosPanel)
            .field("RebotesPanel", &AddBoton::RebotesPanel)
            .method("AbrilPanelCorazones", &AddBoton::AbrilPanelCorazones)
            .method("CerrarPanelCorazones", &AddBoton::CerrarPanelCorazones)
            .method("AbrilPanelAmarillo", &AddBoton::AbrilPanelAmarillo)
            .method("CerrarPanelAmarillo", &AddBoton::CerrarPanelAmarillo)
            .method("AbrilPanelRebote", &AddBoton::AbrilPanelRebote)
            .method("CerrarPanelRebotes", &AddBoton::CerrarPanelRebotes);
    }
};
