#include "game/levels/EscenasDeNiveles.h"

#include "engine/core/World.h"

PJ_REGISTER_COMPONENT(EscenasDeNiveles)

namespace {
// One start per press: a second press while a scene change is on its way starts nothing.
void Cargar(eng::World& w, int indice) {
    if (!w.sceneChangePending()) w.loadScene(indice);
}
}  // namespace

void EscenasDeNiveles::PantallaPrincipal(std::string) { Cargar(world(), 0); }
void EscenasDeNiveles::nivel1() { Cargar(world(), 5); }
void EscenasDeNiveles::nive2() { Cargar(world(), 6); }
void EscenasDeNiveles::nive3() { Cargar(world(), 7); }
void EscenasDeNiveles::nive4() { Cargar(world(), 8); }
