#include "game/levels/EscenasDeNiveles.h"

#include "engine/core/World.h"

PJ_REGISTER_COMPONENT(EscenasDeNiveles)

void EscenasDeNiveles::PantallaPrincipal(std::string) { world().loadScene(0); }
void EscenasDeNiveles::nivel1() { world().loadScene(5); }
void EscenasDeNiveles::nive2() { world().loadScene(6); }
void EscenasDeNiveles::nive3() { world().loadScene(7); }
void EscenasDeNiveles::nive4() { world().loadScene(8); }
