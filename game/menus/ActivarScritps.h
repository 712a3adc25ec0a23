#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class CanvaPrincipal;

// The one object that outlives scene loads: every frame it switches the current
// scene's main-screen counters and tutorial conversation back on.
class ActivarScritps : public eng::Component {
public:
    // The live instance, or null. Kept as a checked handle: a world torn down without
    // removal callbacks (a test's, the game's at exit) must not leave it dangling.
    static ActivarScritps* instance();
    static void setInstance(ActivarScritps* a);

    eng::Ref<CanvaPrincipal> CanvaGameobject;
    eng::Ref<eng::Component> tutorialGameobject;  // the scene's "Tutorial", found by type

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static void declare(eng::Fields<ActivarScritps>& f) { f.field("CanvaGameobject", &ActivarScritps::CanvaGameobject); }

private:
    void Activar();
    bool duplicado_ = false;
};
