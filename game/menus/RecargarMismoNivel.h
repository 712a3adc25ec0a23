/*
 * Declares a component without fields whose single method is registered by name, so it can be
 * bound by that name.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// The tutorial level's retry button.
class RecargarMismoNivel : public eng::Component {
public:
    void RecargarNivel();

    static void declare(eng::Fields<RecargarMismoNivel>& f) {
        f.method("RecargarNivel", &RecargarMismoNivel::RecargarNivel);
    }
};
