#include "game/menus/Escenas.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/menus/BotonPaneles.h"
#include "game/menus/Visibilidad.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(Escenas)

void Escenas::declare(eng::Fields<Escenas>& f) {
    f.field("ReboteEventoEscenas", &Escenas::ReboteEventoEscenas)
        .field("CoinPanel", &Escenas::CoinPanel)
        .field("InfinitoBoton", &Escenas::InfinitoBoton)
        .method("botonNiveles", &Escenas::botonNiveles)
        .method("pantallaprincipal", &Escenas::pantallaprincipal)
        .method("Tienda", &Escenas::Tienda)
        .method("Infinito", &Escenas::Infinito)
        .method("SalirJuego", &Escenas::SalirJuego)
        .method("GuardarDatos", &Escenas::GuardarDatos);
}

void Escenas::awake() { world().setTimeScale(1); }

void Escenas::start() {
    // Where the menu controller locks this same button behind endless play, its
    // rule decides; otherwise the button opens with the scene.
    for (BotonPaneles* p : world().findObjectsOfType<BotonPaneles>(true)) {
        if (p->InfinitoJugar.tryGet() && p->InfinitoJugar.tryGet() == InfinitoBoton.tryGet()) {
            p->CargarInfitinoBoton();
            return;
        }
    }
    menu::Interactuable(InfinitoBoton, true);
}

void Escenas::botonNiveles(std::string) { world().loadScene(2); }
void Escenas::pantallaprincipal(std::string) { world().loadScene(0); }
void Escenas::Tienda(std::string) { world().loadScene(3); }

void Escenas::Infinito(std::string) {
    menu::Interactuable(InfinitoBoton, false);
    startRoutine(TiempoParaCambiarEscena(0), "TiempoParaCambiarEscena");
}

eng::Routine Escenas::TiempoParaCambiarEscena(float) {
    co_await eng::WaitSeconds{4.0};
    world().loadScene(4);
}

void Escenas::SalirJuego() {
    eng::log::info("Salir...");
    // The game quits even when the save fails; the failure is in the log.
    try {
        GuardarDatos();
    } catch (const std::exception& e) {
        eng::log::error(std::string("No se pudo guardar al salir: ") + e.what());
    }
    world().requestQuit();
}

void Escenas::GuardarDatos() {
    // The record is saved as it stands: the run's unbanked bounces and coins belong to
    // the run's result panel, and writing this scene's zeroes over them lost them.
    // A record never loaded in this process holds only defaults: saving it would
    // overwrite the player's file with them.
    PlayerData& d = PlayerData::Instance();
    if (d.IsLoaded()) d.SaveData();
}
