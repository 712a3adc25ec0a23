// The menu as a returning player meets it: coins and crystals flying in, panels opened,
// lists scrolled, the window turned. After every frame, what the UI laid out part by
// part must be what a layout of everything makes of the same scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/BotonPaneles.h"
#include "menu_support.h"

namespace {

// One node's layout result, copied out of the UI so that it can still be compared after
// forgetLayout() and a second layout. The object pointer serves for identity and for naming the
// node in a failure.
struct Placement {
    const eng::Object* object;
    int parent, end;
    eng::Rect rect, clip;
    eng::Vec2 scale;
    bool visible, clipped, viewport;
};

std::vector<Placement> placements(eng::UiSystem& ui) {
    std::vector<Placement> out;
    for (const auto& n : ui.nodes())
        out.push_back({n.object, n.parent, n.end, n.rect, n.clip, n.scale, n.visible, n.clipped, n.viewport});
    return out;
}

// Floats are compared exactly, with no tolerance: a rect left stale by a fraction of a pixel must
// count as a difference.
bool same(const eng::Rect& a, const eng::Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

TEST(MenuLayout, WhatTheMenuLaysOutPartByPartIsWhatALayoutOfEverythingMakesAfterEveryFrame) {
    eng::Harness h;
    // The record goes into this harness's data folder, so it is written after the Harness exists
    // and before loadScene.
    menutest::Registro([](PlayerData& d) {
        d.PuntoPlayerTutorialData = 3;
        d.CoinMovimientoData = 1;
        d.CristalMovimientoData = 1;
        d.RecompensaDadaData = std::vector<bool>(PlayerData::kMisiones, true);
        d.MisionCompletadaData = std::vector<bool>(PlayerData::kMisiones, true);
    });
    eng::NullRenderer pantalla(540, 960);
    eng::RenderSystem render(pantalla);
    h.world().addSystem(&render);
    render.addOverlay([&h](eng::Renderer& r) { h.ui().draw(h.world(), r); });
    h.loadScene("Jugar");

    // Nodes laid out by the partial reads, summed over the 106 frames stepped below (1 + 90 + 5 x
    // 3). A full layout in each frame would come to about 106 times the node count; the limit at
    // the end is 10 times.
    size_t parciales = 0;
    auto comparar = [&](const std::string& tras) {
        // The counter is read on both sides of the first placements() only, so the full layout
        // made for comparison is not added to parciales.
        const size_t antes = h.ui().nodesLaidOut();
        const std::vector<Placement> hechas = placements(h.ui());
        parciales += h.ui().nodesLaidOut() - antes;
        // This has to follow the copy into hechas: earlier, both lists would come from a full
        // layout and the comparison would prove nothing.
        h.ui().forgetLayout();
        const std::vector<Placement> todas = placements(h.ui());
        ASSERT_EQ(hechas.size(), todas.size()) << tras;
        for (size_t i = 0; i < hechas.size(); ++i) {
            const Placement &a = hechas[i], &b = todas[i];
            ASSERT_EQ(a.object, b.object) << "node " << i << " after " << tras;
            EXPECT_TRUE(a.parent == b.parent && a.end == b.end && same(a.rect, b.rect) && a.scale == b.scale &&
                        a.visible == b.visible && a.clipped == b.clipped && (!b.clipped || same(a.clip, b.clip)) &&
                        a.viewport == b.viewport)
                << b.object->path() << " after " << tras;
        }
    };
    auto pasos = [&](int n, const std::string& que) {
        // An ASSERT in comparar leaves only that lambda, so HasFailure() is what stops the steps,
        // here and in later calls, at the first bad frame.
        for (int f = 0; f < n && !::testing::Test::HasFailure(); ++f) {
            h.frames(1);
            comparar(que + ", frame " + std::to_string(f));
        }
    };

    pasos(1, "the first frame");
    ASSERT_EQ(h.object("Canvas/Recompensas").transform().children().size(), 3u)
        << "the origin, the first coin and the first crystal";
    pasos(90, "the fly-in");
    auto& paneles = h.component<BotonPaneles>("Gestores/BotonPaneles");
    paneles.PanelTiendaAbril();
    pasos(3, "the shop opened");
    for (eng::ScrollView* lista : h.world().findObjectsOfType<eng::ScrollView>()) lista->setVerticalNormalizedPosition(0.4f);
    pasos(3, "the lists scrolled");
    pantalla.resize(960, 540);
    pasos(3, "the window turned, the shop open");
    paneles.PanelSkinAbril();
    pasos(3, "the skins opened");
    // The turn and the opened map fall in the same frame, so one layout has to take in both
    // changes.
    pantalla.resize(540, 960);
    paneles.PanelNivelesAbrir();
    pasos(3, "the level map opened");
    // Most frames lay out a few icons, not the menu's 1,500 objects each.
    EXPECT_LT(parciales, h.ui().nodes().size() * 10);
}
