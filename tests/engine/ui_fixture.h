#pragma once
// A world with a UI on a 1080 x 1920 screen (the reference resolution, so one
// reference pixel is one screen pixel unless a test changes the screen), and
// builders for canvases and rectangles placed from the top-left corner.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

// A child rectangle given by its anchors, as scene data gives them.
inline eng::Object& anchoredRect(eng::World& world, eng::Object& parent, const std::string& name, eng::Vec2 anchorMin,
                                 eng::Vec2 anchorMax, eng::Vec2 sizeDelta = {0, 0},
                                 eng::Vec2 anchoredPosition = {0, 0}, eng::Vec2 pivot = {0.5f, 0.5f}) {
    eng::Object& o = world.createObject(name, &parent);
    auto& r = o.addComponent<eng::RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.sizeDelta = sizeDelta;
    r.anchoredPosition = anchoredPosition;
    r.pivot = pivot;
    return o;
}

}  // namespace uitest

class UiTest : public ::testing::Test {
protected:
    eng::World world;
    eng::UiSystem ui{world};

    UiTest() { ui.setScreenSize(1080, 1920); }

    void frame() { world.frame(1.0 / 60); }

    eng::Object& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        eng::Object& o = world.createObject(name);
        o.addComponent<eng::Canvas>().sortingOrder = sortingOrder;
        return o;
    }

    eng::Object& rect(eng::Object& parent, const std::string& name, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                      eng::Vec2 sizeDelta = {0, 0}, eng::Vec2 anchoredPosition = {0, 0},
                      eng::Vec2 pivot = {0.5f, 0.5f}) {
        return uitest::anchoredRect(world, parent, name, anchorMin, anchorMax, sizeDelta, anchoredPosition, pivot);
    }

    // A rectangle at (x, y) from the parent's top-left corner, y down, w x h.
    eng::Object& box(eng::Object& parent, const std::string& name, float x, float y, float w, float h) {
        return rect(parent, name, {0, 1}, {0, 1}, {w, h}, {x, -y}, {0, 1});
    }

    eng::Object& panel(eng::Object& parent, const std::string& name, float x, float y, float w, float h) {
        eng::Object& o = box(parent, name, x, y, w, h);
        o.addComponent<eng::Image>();
        return o;
    }

    eng::Button& button(eng::Object& parent, const std::string& name, float x, float y, float w, float h,
                        int* clicks = nullptr) {
        eng::Object& o = panel(parent, name, x, y, w, h);
        auto& b = o.addComponent<eng::Button>();
        if (clicks) b.onClick.addListener([clicks] { ++*clicks; });
        return b;
    }
};

inline void expectRect(const eng::Rect& got, const eng::Rect& want, const std::string& what = {}) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}
