#include "game/menus/Escenas.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/menus/BotonPaneles.h"
#include "game/menus/Visibilidad.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(Escenas)

void Escenas::declare(eng::Fields<Escenas>& f) {
    f.field("ReboteEventoEscenas", &Escenas::ReboteEventoEscenas)
        .field("CoinPanel", &Escenas::CoinPanel)
        .field("InfinitoBoton", &Escenas::InfinitoBoton)
        .field("TextoCuenta", &Escenas::TextoCuenta)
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

// One start per press: once a scene change is on its way, another press starts nothing.
void Escenas::botonNiveles(std::string) {
    if (!world().sceneChangePending()) world().loadScene(2);
}
void Escenas::pantallaprincipal(std::string) {
    if (!world().sceneChangePending()) world().loadScene(0);
}
void Escenas::Tienda(std::string) {
    if (!world().sceneChangePending()) world().loadScene(3);
}

void Escenas::Infinito(std::string) {
    if (world().sceneChangePending()) return;
    world().announceSceneChange();
    menu::Interactuable(InfinitoBoton, false);
    // Locked for the wait, the button keeps its pressed look and not the look of a
    // button that cannot be pressed: the press was taken and the run is starting.
    if (eng::Button* b = InfinitoBoton.tryGet()) b->disabledColor = b->pressedColor;
    startRoutine(TiempoParaCambiarEscena(0), "TiempoParaCambiarEscena");
}

eng::Routine Escenas::TiempoParaCambiarEscena(float) {
    // 4 s in whole seconds, the label counting them down.
    for (int quedan = 4; quedan > 0; --quedan) {
        menu::Escribir(TextoCuenta, std::to_string(quedan));
        co_await eng::WaitSeconds{1.0};
    }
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
