#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Button;
class World;
}
class CargarYGuardar;

// The level world's controller, on the object that carries CargarYGuardar (named
// "ControlNiveles" in the level scenes, where the goal pillar looks for it). Its
// unlocked-levels counter lives for the whole process and is what the levels file keeps.
class Controladordeescenas : public eng::Component {
public:
    // The highest level completed, 0 before any; level buttons 0 to this are usable.
    static int nivelesdesbloqueado;

    int nivelactual = 0;                       // the level this scene's goal completes
    std::vector<eng::Ref<eng::Button>> Botones;  // the level world's buttons: index i is level i + 1

    // The level scenes of the build list ("Nivel_1", "Nivel_2", ...).
    static int CantidadDeNiveles(const eng::World& world);

    void DesbloquearNivel();
    void ActualizarBotones();
    void CambiarNivel(int nivel);
    void PantallaPrincipal(std::string _0);
    void Niveles(std::string _nivel);

    void awake() override;
    void start() override;

    static void declare(eng::Fields<Controladordeescenas>& f);

private:
    eng::Ref<CargarYGuardar> cargarYGuardar;
};
