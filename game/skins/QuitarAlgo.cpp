#include "game/skins/QuitarAlgo.h"

#include "engine/core/World.h"
#include "game/skins/ByakugamHabilidad.h"

PJ_REGISTER_COMPONENT(QuitarAlgo)

void QuitarAlgo::declare(eng::Fields<QuitarAlgo>& f) { f.method("AlertaStar", &QuitarAlgo::AlertaStar); }

void QuitarAlgo::start() {
    // With the vision's body live the markers are its to show; hiding them would
    // leave it nothing to reveal.
    ByakugamScritps = world().findObjectOfType<ByakugamHabilidad>();
    if (ByakugamScritps) return;
    AlertaStar();
}

void QuitarAlgo::AlertaStar() { Alerta("Alerta", false); }

void QuitarAlgo::Alerta(const std::string& tag, bool estado) {
    for (eng::Object* o : world().findObjectsWithTag(tag)) o->setActive(estado);
}
