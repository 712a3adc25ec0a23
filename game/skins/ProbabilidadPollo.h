#pragma once
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

// One entry of Pollo's drop table: what it drops and its weight (0 to 1).
struct ProbabilidadPollo {
    eng::TemplateRef Objectos;
    float ProbabilidadADar = 0;

    static void declare(eng::Members<ProbabilidadPollo>& m) {
        m.field("Objectos", &ProbabilidadPollo::Objectos).field("ProbabilidadADar", &ProbabilidadPollo::ProbabilidadADar);
    }
};
