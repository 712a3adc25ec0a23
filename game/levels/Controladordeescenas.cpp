/*
 * Keeps the count of completed levels, opens the buttons it allows and loads scenes by name or by
 * index. The counter is static and carries over from scene to scene, while nivelactual belongs to
 * one instance. awake looks up the CargarYGuardar on the same object, which start and the handlers
 * then use to save.
 */
#include "game/levels/Controladordeescenas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/state/CargarYGuardar.h"

PJ_REGISTER_COMPONENT(Controladordeescenas)

int Controladordeescenas::nivelesdesbloqueado = 0;

namespace {
constexpr int kMundoDeNiveles = 2;
}

void Controladordeescenas::declare(eng::Fields<Controladordeescenas>& f) {
    f.field("nivelactual", &Controladordeescenas::nivelactual)
        .field("Botones", &Controladordeescenas::Botones)
        .method("DesbloquearNivel", &Controladordeescenas::DesbloquearNivel)
        .method("ActualizarBotones", &Controladordeescenas::ActualizarBotones)
        .method("CambiarNivel", &Controladordeescenas::CambiarNivel)
        .method("PantallaPrincipal", &Controladordeescenas::PantallaPrincipal)
        .method("Niveles", &Controladordeescenas::Niveles);
}

void Controladordeescenas::awake() { cargarYGuardar = getComponent<CargarYGuardar>(); }

void Controladordeescenas::start() {
    world().setTimeScale(1);
    if (world().activeScene() != "MundoDeNiveles") return;
    ActualizarBotones();
    cargarYGuardar->Guardar();
}

int Controladordeescenas::CantidadDeNiveles(const eng::World& world) {
    // Level scenes must be numbered from 1 without gaps: with Nivel_1, Nivel_2 and Nivel_4 in the
    // build, the count is 2.
    int n = 0;
    while (world.buildIndexOf("Nivel_" + std::to_string(n + 1)) >= 0) ++n;
    return n;
}

// With the counter at 2, buttons 0 to 2 open, which are levels 1 to 3. Buttons past that are left
// as they are, not locked.
void Controladordeescenas::ActualizarBotones() {
    // The first level is always open, whatever the counter says.
    for (int i = 0; i <= std::max(nivelesdesbloqueado, 0) && i < static_cast<int>(Botones.size()); ++i)
        Botones[static_cast<size_t>(i)]->interactable = true;
}

void Controladordeescenas::DesbloquearNivel() {
    // With 5 levels completed, finishing level 3 again returns here, so the counter is not lowered
    // and nothing is saved.
    if (nivelesdesbloqueado >= nivelactual) return;
    nivelesdesbloqueado = nivelactual;
    nivelactual += 1;
    // Saved at once: the won panel is a place to quit from, and the write is atomic.
    cargarYGuardar->Guardar();
}

void Controladordeescenas::CambiarNivel(int nivel) {
    if (world().sceneChangePending()) return;  // one start per press
    world().loadScene(nivel == 0 ? std::string("MundoDeNiveles") : "Nivel_" + std::to_string(nivel));
}

void Controladordeescenas::PantallaPrincipal(std::string) {
    if (world().sceneChangePending()) return;
    world().loadScene("PantallaDeCarga");
    cargarYGuardar->Guardar();
}

void Controladordeescenas::Niveles(std::string) {
    if (!world().sceneChangePending()) world().loadScene(kMundoDeNiveles);
}
