#include "game/menus/ActivarScritps.h"

#include "engine/core/World.h"
#include "game/menus/Visibilidad.h"
#include "game/shop/CanvaPrincipal.h"

PJ_REGISTER_COMPONENT(ActivarScritps)

ActivarScritps* ActivarScritps::instance = nullptr;

void ActivarScritps::awake() {
    if (instance && instance != this && !instance->removed() && !instance->object().destroyed()) {
        duplicado_ = true;
        world().destroy(object());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(object());
    Activar();
}

void ActivarScritps::start() {
    if (!duplicado_) Activar();
}

void ActivarScritps::update() {
    if (duplicado_) return;
    Activar();
    if (!CanvaGameobject || CanvaGameobject->object().destroyed()) {
        CanvaGameobject = world().findObjectOfType<CanvaPrincipal>();
    }
    if (!tutorialGameobject || tutorialGameobject->object().destroyed())
        tutorialGameobject = menu::BuscarPorTipo(world(), "Tutorial");
}

void ActivarScritps::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ActivarScritps::Activar() {
    if (CanvaPrincipal* c = CanvaGameobject.tryGet()) c->setEnabled(true);
    if (eng::Component* t = tutorialGameobject.tryGet()) t->setEnabled(true);
}
