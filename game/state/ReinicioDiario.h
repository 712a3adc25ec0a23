#pragma once
#include "engine/core/Component.h"
#include "engine/platform/Clock.h"
#include "engine/scene/TypeRegistry.h"

// The one answer to "does this scene load start a new local day?" for every daily reset
// of the scene (the missions hide their completed panels, the adverts reset their
// counters). It is decided once, when the scene's objects are created, from the record's
// stamp `LastResetTimeData` as loaded; whichever reset acts first moves the stamp, and
// the others of the same load still get the same answer. A stamp in the future (a clock
// set back) counts as a new day, so it never blocks the resets until that date.
class ReinicioDiario : public eng::Component {
public:
    static bool EsDiaNuevo(const eng::DateTime& ultimoReinicio, const eng::DateTime& ahoraLocal);

    bool DiaNuevo() const { return diaNuevo_; }
    // Moves the stamp to now and saves the record, once per scene load and only on a new day.
    void MarcarReinicio();

    void awake() override;

private:
    bool diaNuevo_ = false;
    bool marcado_ = false;
};
