#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

// The loading scene: loads the record, shows a short progress sequence, then
// loads the tutorial (stage 0) or the menu in the background.
class PantallaDeCarga : public eng::Component {
public:
    eng::Ref<eng::Text> ProgressText;
    int PuntoTutorial = 0;
    int Corazones = 0;
    int ReboteReales = 0;
    int RebotePanel = 0;
    int CoinReales = 0;

    void CargarDatos();
    void GuardaDatos();

    void awake() override;
    void start() override;

    static void declare(eng::Fields<PantallaDeCarga>& f) {
        f.field("ProgressText", &PantallaDeCarga::ProgressText).method("GuardaDatos", &PantallaDeCarga::GuardaDatos);
    }

    // The whole-number percentage the label shows for a background progress.
    static int Porcentaje(float progreso);

private:
    eng::Routine Cargando();
    eng::Routine SegundaCarga();
    eng::Routine CargarEscena();
};
