/*
 * Declares a panel switch driven by AbrilPanel and CerrarPanel, with one sound for each; start
 * puts the panel in its closed state.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
}

// Opens and closes the menu's skin-selection panel.
class BotonesElejirSkin : public eng::Component {
public:
    eng::Ref<eng::Object> panelskin;
    eng::Ref<eng::AudioSource> Abrilpanel, Cerrarpanel;

    void AbrilPanel();
    void CerrarPanel();
    void start() override;
    static void declare(eng::Fields<BotonesElejirSkin>& f);
};
