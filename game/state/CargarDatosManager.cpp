#include "game/state/CargarDatosManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

PJ_REGISTER_COMPONENT(CargarDatosManager)

void CargarDatosManager::start() {
    // Inactive objects count too: the menu keeps its panels hidden until asked.
    for (size_t i = 0; i < kOrden.size(); ++i) {
        referencias_[i] = {};
        for (auto& o : world().objects()) {
            if (o->destroyed()) continue;
            for (auto& c : o->components()) {
                if (c->removed()) continue;
                auto* r = dynamic_cast<Recargable*>(c.get());
                if (r && r->TipoRecargable() == kOrden[i]) {
                    referencias_[i] = {eng::Ref<eng::Component>(c.get()), r};
                    break;
                }
            }
            if (referencias_[i].recargable) break;
        }
    }
    CargarDatos();
}

int CargarDatosManager::registrados() const {
    int n = 0;
    for (auto& e : referencias_)
        if (e.componente) ++n;
    return n;
}

void CargarDatosManager::CargarDatos() {
    eng::log::info("CargarDatosManager: Iniciando carga de datos");
    for (auto& e : referencias_) {
        eng::Component* c = e.componente.tryGet();
        if (!c || c->removed() || c->object().destroyed()) continue;
        e.recargable->RecargarDesdeHub();
    }
    eng::log::info("CargarDatosManager: Carga de datos completada");
}
