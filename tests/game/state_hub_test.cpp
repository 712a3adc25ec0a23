#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "game/state/CargarDatosManager.h"
#include "game/player/Player.h"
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

// Also says which object was reached, to tell one kind's components apart.
class FakeRecargableConNombre : public FakeRecargable {
public:
    void RecargarDesdeHub() override { g_reloads.push_back(kind + "@" + object().name()); }
    static void declare(eng::Fields<FakeRecargableConNombre>& f) { f.field("kind", &FakeRecargable::kind); }
};
PJ_REGISTER_COMPONENT(FakeRecargableConNombre)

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

TEST(ReloadHub, EachReloadTakesAnActiveComponentOfAKindBeforeAnInactiveOne) {
    PlayerData::ResetInstanceForTests();
    g_reloads.clear();
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", R"({"objects": [
        {"name": "Hub", "components": [{"type": "CargarDatosManager"}]},
        {"name": "Skin1", "active": false, "components": [{"type": "FakeRecargableConNombre", "kind": "Player"}]},
        {"name": "Skin2", "active": false, "components": [{"type": "FakeRecargableConNombre", "kind": "Player"}]},
        {"name": "Skin3", "components": [{"type": "FakeRecargableConNombre", "kind": "Player"}]},
        {"name": "Oculto", "active": false, "components": [{"type": "FakeRecargableConNombre", "kind": "PanelFinal"}]}]})"}});
    eng::Harness h({.assets = fx.root});
    h.loadScene("S");
    h.frames(1);  // the hub's first frame: before Skin3's own
    EXPECT_EQ(g_reloads, (std::vector<std::string>{"Player@Skin3", "PanelFinal@Oculto"}));
    EXPECT_EQ(h.component<CargarDatosManager>("Hub").registrados(), 2);

    // The live body changes: the reload follows it; with none live (a dead
    // character is hidden), the one live at the last reload.
    struct Case {
        std::vector<std::pair<const char*, bool>> active;
        const char* reloaded;
    } cases[] = {{{{"Skin3", false}, {"Skin2", true}}, "Player@Skin2"},
                 {{{"Skin2", false}}, "Player@Skin2"},
                 {{{"Skin1", true}}, "Player@Skin1"}};
    for (auto& c : cases) {
        for (auto [name, on] : c.active) h.object(name).setActive(on);
        g_reloads.clear();
        h.component<CargarDatosManager>("Hub").CargarDatos();
        EXPECT_EQ(g_reloads, (std::vector<std::string>{c.reloaded, "PanelFinal@Oculto"}));
    }
    PlayerData::ResetInstanceForTests();
}

TEST(ReloadHub, TheCharacterLiveLastIsReloadedDeadOrAliveAndAHiddenOneNeverStartedReloadsSafely) {
    PlayerData::ResetInstanceForTests();
    eng::Harness h;
    // The scene's catalogue puts the selected skin's body on: a hidden body
    // first in scene order (the default skin's), the live one after it.
    PlayerData::Instance().Load();
    PlayerData::Instance().MarceanoData = 1;
    PlayerData::Instance().SaveData();
    h.platform().prefs().SetInt("SkinSeleccionada", 2);
    h.loadScene("Infinito");
    eng::Object& oculto = h.object("Jugador");
    eng::Object& vivo = h.object("JugadorMarceano");
    h.frames(2);
    ASSERT_FALSE(oculto.activeSelf());
    ASSERT_TRUE(vivo.activeSelf());
    auto& hub = h.component<CargarDatosManager>("CargarDatosManager");
    auto reloadWithHearts = [&](int hearts) {
        PlayerData::Instance().corazones = hearts;
        PlayerData::Instance().SaveData();
        hub.CargarDatos();
    };
    reloadWithHearts(7);
    EXPECT_EQ(vivo.getComponent<Player>()->Corazones, 7);
    EXPECT_NE(oculto.getComponent<Player>()->Corazones, 7);

    // Death hides the live body: it is still the one a revive brings back, so
    // it is the one kept fresh, not the default skin's hidden body.
    vivo.setActive(false);
    reloadWithHearts(4);
    EXPECT_EQ(vivo.getComponent<Player>()->Corazones, 4);
    EXPECT_NE(oculto.getComponent<Player>()->Corazones, 4);
    EXPECT_EQ(h.log().count("CargarDatosManager: Carga de datos completada"), 3u);

    // A scene whose bodies all start switched off (the tutorial level) reloads
    // the first hidden one, whose first frame never ran.
    oculto.getComponent<Player>()->RecargarDesdeHub();
    EXPECT_EQ(oculto.getComponent<Player>()->Corazones, 4);
    EXPECT_TRUE(h.log().texts(eng::log::Level::Error).empty());
    PlayerData::ResetInstanceForTests();
}
