#pragma once
// What the skin abilities share.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace habilidad {

// Adds `metodo` of `dueno` to the button's clicks, when the scene set a button.
// The listener holds a checked handle: a body removed with its button still in
// the scene never gets a click.
template <typename T>
void AlPulsar(const eng::Ref<eng::Button>& boton, T* dueno, void (T::*metodo)()) {
    eng::Button* b = boton.tryGet();
    if (!b) return;
    eng::Ref<T> self(dueno);
    b->onClick.addListener([self, metodo] {
        if (T* d = self.tryGet()) (d->*metodo)();
    });
}

}  // namespace habilidad
