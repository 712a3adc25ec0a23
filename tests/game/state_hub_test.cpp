#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "game/state/CargarDatosManager.h"
#include "game/state/PlayerData.h"
#include "support/FixtureAssets.h"

namespace {

std::vector<std::string> g_reloads;

// Stands in for a registered kind: the hub knows kinds by the slot they name.
class FakeRecargable : public eng::Component, public Recargable {
public:
    std::string kind = "Player";
    void RecargarDesdeHub() override {
        PlayerData::Instance().Load();
        g_reloads.push_back(kind);
    }
    const char* TipoRecargable() const override { return kind.c_str(); }
    static void declare(eng::Fields<FakeRecargable>& f) { f.field("kind", &FakeRecargable::kind); }
};
PJ_REGISTER_COMPONENT(FakeRecargable)

}  // namespace

TEST(ReloadHub, ReloadsPresentKindsInTheFixedOrderIncludingHiddenPanelsAndSkipsRemovedOnes) {
    PlayerData::ResetInstanceForTests();
    g_reloads.clear();
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", R"({"objects": [
        {"name": "Mapa", "components": [{"type": "FakeRecargable", "kind": "MapaManager"}]},
        {"name": "Panel", "active": false, "components": [{"type": "FakeRecargable", "kind": "PanelFinal"}]},
        {"name": "Tienda", "components": [{"type": "FakeRecargable", "kind": "Tienda"}]},
        {"name": "Jugador", "components": [{"type": "FakeRecargable", "kind": "Player"}]},
        {"name": "Otro", "components": [{"type": "FakeRecargable", "kind": "NoEsUnTipo"}]},
        {"name": "Hub", "components": [{"type": "CargarDatosManager"}]}]})"}});
    eng::Harness h({.assets = fx.root});
    h.loadScene("S");
    h.frames(1);
    EXPECT_EQ(g_reloads, (std::vector<std::string>{"Player", "Tienda", "PanelFinal", "MapaManager"}));
    EXPECT_EQ(h.log().count("CargarDatosManager: Iniciando carga de datos"), 1u);
    EXPECT_EQ(h.log().count("CargarDatosManager: Carga de datos completada"), 1u);

    g_reloads.clear();
    h.world().destroy(h.object("Tienda"));
    h.frames(1);
    h.component<CargarDatosManager>("Hub").CargarDatos();
    EXPECT_EQ(g_reloads, (std::vector<std::string>{"Player", "PanelFinal", "MapaManager"}));
    PlayerData::ResetInstanceForTests();
}

TEST(ReloadHub, AFailingReloadStopsTheRestAndTheClosingLine) {
    PlayerData::ResetInstanceForTests();
    g_reloads.clear();
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", R"({"objects": [
        {"name": "Jugador", "components": [{"type": "FakeRecargable", "kind": "Player"}]},
        {"name": "Mapa", "components": [{"type": "FakeRecargable", "kind": "MapaManager"}]},
        {"name": "Hub", "components": [{"type": "CargarDatosManager"}]}]})"}});
    eng::Harness h({.assets = fx.root});
    h.writeFile("PlayerData.json", "[]");
    h.loadScene("S");
    h.frames(1);
    EXPECT_TRUE(g_reloads.empty());
    EXPECT_EQ(h.log().count("CargarDatosManager: Carga de datos completada"), 0u);
    EXPECT_EQ(h.log().texts(eng::log::Level::Error).size(), 1u);
    PlayerData::ResetInstanceForTests();
}
