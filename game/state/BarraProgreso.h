#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The loading bar: fills as far as the progress label's percentage says (after
// the routines have written it this frame), so
// the label stays the one source of the figure.
class BarraProgreso : public eng::Component {
public:
    eng::Ref<eng::Text> Etiqueta;
    eng::Ref<eng::Image> Relleno;

    void lateUpdate() override;
    static void declare(eng::Fields<BarraProgreso>& f) {
        f.field("Etiqueta", &BarraProgreso::Etiqueta).field("Relleno", &BarraProgreso::Relleno);
    }
};
