#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Sets up the camera it sits on and, on phones and tablets, the highest quality level.
// Here (a desktop) the level is left as it is; the platform keeps whatever is set and
// nothing in the renderer depends on it.
class CalidadAjuste : public eng::Component {
public:
    static constexpr int kCalidadMovil = 5;
    float orthiSize = 5;

    void awake() override;
    static void declare(eng::Fields<CalidadAjuste>& f);
};
