/*
 * Keeps one instance alive across scenes and re-enables the main canvas and the tutorial each
 * frame. The first awake takes the slot and later copies destroy themselves; update looks the two
 * targets up again when a scene change has removed them.
 */
#include "game/menus/ActivarScritps.h"

#include "engine/core/World.h"
#include "game/menus/Visibilidad.h"
#include "game/shop/CanvaPrincipal.h"

PJ_REGISTER_COMPONENT(ActivarScritps)

namespace {
eng::Ref<ActivarScritps>& Slot() {
    static eng::Ref<ActivarScritps> slot;
    return slot;
}
}  // namespace

ActivarScritps* ActivarScritps::instance() {
    ActivarScritps* a = Slot().tryGet();
    return a && !a->removed() && !a->object().destroyed() ? a : nullptr;
}

void ActivarScritps::setInstance(ActivarScritps* a) { Slot() = a; }

void ActivarScritps::awake() {
    if (ActivarScritps* vivo = instance(); vivo && vivo != this) {
        // Keeps start and update idle should they still run on the copy being destroyed.
        duplicado_ = true;
        world().destroy(object());
        return;
    }
    setInstance(this);
    world().dontDestroyOnLoad(object());
    Activar();
}

void ActivarScritps::start() {
    if (!duplicado_) Activar();
}

void ActivarScritps::update() {
    if (duplicado_) return;
    // Runs before the searches, so a target found in this frame is enabled on the next.
    Activar();
    if (!CanvaGameobject || CanvaGameobject->object().destroyed()) {
        CanvaGameobject = world().findObjectOfType<CanvaPrincipal>();
    }
    if (!tutorialGameobject || tutorialGameobject->object().destroyed())
        tutorialGameobject = menu::BuscarPorTipo(world(), "Tutorial");
}

void ActivarScritps::onDestroy() {
    // A discarded copy must not clear the slot held by the survivor.
    if (Slot().tryGet() == this) setInstance(nullptr);
}

void ActivarScritps::Activar() {
    if (CanvaPrincipal* c = CanvaGameobject.tryGet()) c->setEnabled(true);
    if (eng::Component* t = tutorialGameobject.tryGet()) t->setEnabled(true);
}
