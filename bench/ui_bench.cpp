// Cost of the UI per frame on a menu-sized tree: 8 panels of 24 buttons, each
// button an Image, a Button and a label, laid out by vertical groups in a
// scroll view (about 600 objects).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/testing/Harness.h"
#include "ReturningPlayer.h"

using namespace eng;

namespace {

struct Menu {
    World world;
    UiSystem ui{world};
    Object* first = nullptr;

    Menu() {
        ui.setScreenSize(540, 960);
        Object& root = world.createObject("Canvas");
        root.addComponent<Canvas>();
        Object& view = world.createObject("View", &root);
        auto& vr = view.addComponent<RectTransform>();
        vr.anchorMin = {0, 0};
        vr.anchorMax = {1, 1};
        vr.sizeDelta = {0, 0};
        view.addComponent<Image>();
        auto& sv = view.addComponent<ScrollView>();
        Object& content = world.createObject("Content", &view);
        auto& cr = content.addComponent<RectTransform>();
        cr.anchorMin = {0, 1};
        cr.anchorMax = {1, 1};
        cr.pivot = {0.5f, 1};
        cr.sizeDelta = {0, 0};
        content.addComponent<HorizontalLayoutGroup>().spacing = 10;
        content.addComponent<ContentSizeFitter>().verticalFit = true;
        sv.content = &cr;
        for (int p = 0; p < 8; ++p) {
            Object& panel = world.createObject("Panel" + std::to_string(p), &content);
            panel.addComponent<RectTransform>().sizeDelta = {130, 2600};
            auto& g = panel.addComponent<VerticalLayoutGroup>();
            g.spacing = 8;
            g.childControlWidth = true;
            for (int b = 0; b < 24; ++b) {
                Object& button = world.createObject("Button" + std::to_string(b), &panel);
                button.addComponent<RectTransform>().sizeDelta = {0, 100};
                button.addComponent<Image>().shape = "roundedBox";
                button.addComponent<Button>().onClick.addListener([] {});
                Object& label = world.createObject("Label", &button);
                auto& lr = label.addComponent<RectTransform>();
                lr.anchorMin = {0, 0};
                lr.anchorMax = {1, 1};
                lr.sizeDelta = {0, 0};
                auto& t = label.addComponent<Text>();
                t.text = "Level " + std::to_string(p * 24 + b + 1);
                t.bestFit = true;
                if (!first) first = &button;
            }
        }
    }
};

void BM_UiLayout(benchmark::State& state) {
    Menu m;
    for (auto _ : state) m.ui.updateLayout();
}
BENCHMARK(BM_UiLayout);

void BM_UiDraw(benchmark::State& state) {
    Menu m;
    NullRenderer screen(540, 960);
    for (auto _ : state) {
        screen.begin({0, 0, 0, 1});
        m.ui.draw(m.world, screen);
        screen.end();
    }
}
BENCHMARK(BM_UiDraw);

void BM_UiFrameWithATap(benchmark::State& state) {
    Menu m;
    for (auto _ : state) {
        m.ui.tap(*m.first);
        m.world.frame(1.0 / 60);
    }
}
BENCHMARK(BM_UiFrameWithATap);

// The real menu (about 1,500 laid-out objects), as its first frame meets it: a
// look at the layout when nothing changed, one after a reward icon moved (what the
// fly-in does each frame), and a layout of everything, the cost of each before the
// UI laid out only what changed.
class RealMenu {
public:
    RealMenu() {
        bench::saveReturningPlayer();
        h_.loadScene("Jugar");
        h_.frames(2);
        icon_ = &h_.object("Canvas/Recompensas/Origen");
        h_.ui().updateLayout();
    }
    ~RealMenu() { PlayerData::ResetInstanceForTests(); }
    UiSystem& ui() { return h_.ui(); }
    RectTransform& icon() { return *icon_->getComponent<RectTransform>(); }

private:
    Harness h_;
    Object* icon_;
};

void BM_MenuLayout(benchmark::State& state) {
    RealMenu m;
    const int what = static_cast<int>(state.range(0));
    float x = 0;
    for (auto _ : state) {
        if (what == 1) m.icon().anchoredPosition.x = (x += 1);
        if (what == 2) m.ui().forgetLayout();
        m.ui().updateLayout();
    }
    state.SetLabel(what == 0 ? "nothing changed" : what == 1 ? "an icon moved" : "everything");
}
BENCHMARK(BM_MenuLayout)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
