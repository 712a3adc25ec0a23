#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Recargable.h"

// The scene's reload hub: after a save, every registered component of the
// scene re-reads the record, in a fixed order.
class CargarDatosManager : public eng::Component {
public:
    // The reload order. Kinds a scene lacks are skipped.
    static constexpr std::array<std::string_view, 15> kOrden = {
        "Player",           "CanvaPrincipal",  "Personajes",     "Tienda",          "EstrellaVentajaManager",
        "CoinVentajaManager", "EscudoManager",  "CorazonManager", "RebotesX2Manager", "ZorviAds",
        "MisionesRebotes",  "PanelFinal",      "MapaNivelManager", "MapaManager",    "TurboManager"};

    void CargarDatos();

    // How many kinds have a component to reload now.
    int registrados() const;

    void start() override;
    static void declare(eng::Fields<CargarDatosManager>& f) { f.method("CargarDatos", &CargarDatosManager::CargarDatos); }

private:
    struct Entrada {
        eng::Ref<eng::Component> componente;
        Recargable* recargable = nullptr;
    };
    // Every component of a kind present when the first frame began, in scene
    // order. Each reload takes the first active one; with none active, the one
    // that was active at the last reload, else the first inactive one. A run
    // scene carries one character body per skin, all but the live one hidden:
    // a dead character is hidden too, and it is the one whose copies a revive
    // writes back. Hidden menu panels still want fresh copies.
    const Entrada* elegido(size_t tipo) const;
    std::array<std::vector<Entrada>, kOrden.size()> candidatos_{};
    std::array<eng::Ref<eng::Component>, kOrden.size()> ultimoActivo_{};
};
