#include "game/state/CargarDatosManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(CargarDatosManager)

void CargarDatosManager::start() {
    // One pass over the scene. Inactive objects count too: the menu keeps its
    // panels hidden until asked.
    candidatos_ = {};
    ultimoActivo_ = {};
    // Through the world's index, in the order of a walk over the objects: the walk itself
    // touched every component of the menu's 1,600 objects.
    world().eachOfType<Recargable>(true, [&](Recargable* r) {
        auto slot = std::find(kOrden.begin(), kOrden.end(), std::string_view(r->TipoRecargable()));
        if (slot != kOrden.end())
            candidatos_[slot - kOrden.begin()].push_back({eng::Ref<eng::Component>(dynamic_cast<eng::Component*>(r)), r});
        return false;
    });
    CargarDatos();
}

const CargarDatosManager::Entrada* CargarDatosManager::elegido(size_t tipo) const {
    const Entrada* inactivo = nullptr;
    const Entrada* ultimo = nullptr;
    const eng::Component* antes = ultimoActivo_[tipo].tryGet();
    for (auto& e : candidatos_[tipo]) {
        eng::Component* c = e.componente.tryGet();
        if (!c || c->removed() || c->object().destroyed()) continue;
        if (c->isActiveAndEnabled()) return &e;
        if (!inactivo) inactivo = &e;
        if (c == antes) ultimo = &e;
    }
    return ultimo ? ultimo : inactivo;
}

int CargarDatosManager::registrados() const {
    int n = 0;
    for (size_t i = 0; i < kOrden.size(); ++i)
        if (elegido(i)) ++n;
    return n;
}

void CargarDatosManager::CargarDatos() {
    // Every reload below begins with a Load of the file just written: read it once for all.
    PlayerData::PasadaDeLectura pasada;
    eng::log::info("CargarDatosManager: Iniciando carga de datos");
    for (size_t i = 0; i < kOrden.size(); ++i) {
        const Entrada* e = elegido(i);
        if (!e) continue;
        if (e->componente->isActiveAndEnabled()) ultimoActivo_[i] = e->componente;
        e->recargable->RecargarDesdeHub();
    }
    eng::log::info("CargarDatosManager: Carga de datos completada");
}
