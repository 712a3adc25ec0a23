// Every canvas of every scene in the build list fits the window at any size
// and aspect: with every panel shown (inactive ones activated for the check),
// each thing drawn or tapped lies whole on the screen. The scene list comes
// from project.json, so scenes added later are checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/AssetLibrary.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/state/PlayerData.h"
#include "support/ShotFile.h"
#include "support/OffscreenView.h"

namespace {

struct ScreenSize {
    int w, h;
};

// Phones and desktop windows, portrait and landscape, from the smallest
// supported window to a large monitor.
const ScreenSize kSizes[] = {{360, 640},  {540, 960},   {1080, 2400}, {768, 1024},
                             {1280, 720}, {1920, 1080}, {2560, 1440}, {800, 600}};

bool underCanvas(eng::Object& o) {
    for (eng::Transform* t = &o.transform(); t; t = t->parent())
        if (t->object().getComponent<eng::Canvas>()) return true;
    return false;
}

bool insideScrollView(eng::Object& o) {
    for (eng::Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->object().getComponent<eng::ScrollView>()) return true;
    return false;
}

// What a player sees or taps: an enabled image, text or button.
bool shows(eng::Object& o) {
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<eng::Image*>(c.get()) || dynamic_cast<eng::Text*>(c.get()) ||
            dynamic_cast<eng::Button*>(c.get()))
            return true;
    }
    return false;
}

// Shows every panel of every canvas: inactive objects below a canvas are activated.
void showEverything(eng::World& world) {
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<eng::Object*> hidden;
        for (auto& o : world.objects())
            if (!o->destroyed() && !o->activeSelf() && underCanvas(*o)) hidden.push_back(o.get());
        for (eng::Object* o : hidden) {
            o->setActive(true);
            changed = true;
        }
    }
}

std::vector<std::string> faultsAt(eng::Harness& h, ScreenSize size) {
    eng::UiSystem& ui = h.ui();
    ui.setScreenSize(size.w, size.h);
    ui.updateLayout();
    const float tolerance = 1;
    std::vector<std::string> faults;
    for (auto& op : h.world().objects()) {
        eng::Object& o = *op;
        if (o.destroyed() || !o.activeInHierarchy() || !underCanvas(o) || !shows(o)) continue;
        if (o.getComponent<eng::Canvas>() || insideScrollView(o)) continue;
        eng::Rect r = ui.rectOf(o);
        if (r.w <= 0.5f || r.h <= 0.5f) continue;  // squashed to nothing (a bar at 0)
        // A backdrop larger than the screen covers it: nothing of it is lost.
        bool covers = r.x <= 0 && r.y <= 0 && r.right() >= size.w && r.bottom() >= size.h;
        bool inside = r.x >= -tolerance && r.y >= -tolerance && r.right() <= size.w + tolerance &&
                      r.bottom() <= size.h + tolerance;
        if (!covers && !inside)
            faults.push_back(o.path() + " at (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " +
                             std::to_string(r.w) + "x" + std::to_string(r.h));
    }
    return faults;
}

}  // namespace

TEST(ScreenFit, EveryPanelOfEverySceneIsWholeOnScreenAtEverySize) {
    std::vector<std::string> scenes = eng::AssetLibrary::shared()->buildList();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        PlayerData::ResetInstanceForTests();
        eng::Harness h;
        // Past the tutorial, so a scene's gate keeps the scene instead of sending it back.
        PlayerData::Instance().PuntoPlayerTutorialData = 3;
        PlayerData::Instance().SaveData();
        PlayerData::ResetInstanceForTests();
        h.loadScene(scene);
        h.frames(2);
        ASSERT_EQ(h.world().activeScene(), scene);
        showEverything(h.world());
        h.frames(1);
        for (ScreenSize size : kSizes) {
            auto faults = faultsAt(h, size);
            for (const std::string& f : faults)
                ADD_FAILURE() << scene << " at " << size.w << "x" << size.h << ": " << f << " is not whole on screen";
        }
    }
    PlayerData::ResetInstanceForTests();
}

// The reported case, by name: the result panel at 1280x720 keeps its title
// below the top edge and its collect button whole above the bottom one. The
// frame is kept as a PNG for anyone to look at.
TEST(ScreenFit, ResultPanelAt1280x720KeepsTitleAndCollectButtonOnScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    PlayerData::ResetInstanceForTests();
    eng::Harness h;
    testshots::OffscreenView pantalla(h, 1280, 720);
    h.ui().setScreenSize(1280, 720);
    h.loadScene("Infinito");
    h.frames(2);
    h.object("Canvas/PanelPerdida").setActive(true);
    h.frames(1);
    EXPECT_TRUE(pantalla.savePng(testshots::file("pillarjump-screens", "result_panel_1280x720.png").string()));
    eng::Rect card = h.ui().rectOf(h.object("Canvas/PanelPerdida/Tarjeta"));
    eng::Rect title = h.ui().rectOf(h.object("Canvas/PanelPerdida/Tarjeta/Titulo"));
    eng::Rect collect = h.ui().rectOf(h.object("Canvas/PanelPerdida/Tarjeta/BotonCobrar"));
    EXPECT_GE(card.y, 0);
    EXPECT_LE(card.bottom(), 720);
    EXPECT_GT(title.y, 0) << "the title touches the top edge";
    EXPECT_LE(collect.bottom(), 720) << "the collect button is cut";
    // Still a readable size, not shrunk to a stamp: the card keeps most of the height.
    EXPECT_GT(card.h, 720 * 0.6f);
    h.world().removeSystem(&pantalla.render);
    PlayerData::ResetInstanceForTests();
}
