#pragma once
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

// One entry of the run's weighted pickup list. An entry with no template keeps its
// weight in the draw and places nothing when drawn (its thing is not in the game yet).
struct ProbabilidadElementos {
    eng::TemplateRef Objectos;
    float Probabilidad = 0;

    static void declare(eng::Members<ProbabilidadElementos>& m) {
        m.field("Objectos", &ProbabilidadElementos::Objectos).field("Probabilidad", &ProbabilidadElementos::Probabilidad);
    }
};
