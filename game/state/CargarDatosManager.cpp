#include "game/state/CargarDatosManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(CargarDatosManager)

void CargarDatosManager::start() {
    // One pass over the scene; the first component of each kind takes its slot.
    // Inactive objects count too: the menu keeps its panels hidden until asked.
    referencias_ = {};
    for (auto& o : world().objects()) {
        if (o->destroyed()) continue;
        for (auto& c : o->components()) {
            auto* r = c->removed() ? nullptr : dynamic_cast<Recargable*>(c.get());
            if (!r) continue;
            auto slot = std::find(kOrden.begin(), kOrden.end(), std::string_view(r->TipoRecargable()));
            if (slot == kOrden.end()) continue;
            auto& e = referencias_[slot - kOrden.begin()];
            if (!e.recargable) e = {eng::Ref<eng::Component>(c.get()), r};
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
    // Every reload below begins with a Load of the file just written: read it once for all.
    PlayerData::PasadaDeLectura pasada;
    eng::log::info("CargarDatosManager: Iniciando carga de datos");
    for (auto& e : referencias_) {
        eng::Component* c = e.componente.tryGet();
        if (!c || c->removed() || c->object().destroyed()) continue;
        e.recargable->RecargarDesdeHub();
    }
    eng::log::info("CargarDatosManager: Carga de datos completada");
}
