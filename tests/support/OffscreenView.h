#pragma once
// A harness's world drawn offscreen with its UI on top, the way the game's window shows
// it, for the tests that look at pictures of the real scenes. Declare it after the
// harness: the world must outlive the render system it was given.
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"

namespace testshots {

struct OffscreenView {
    eng::SdlRenderer renderer;
    eng::RenderSystem render;

    OffscreenView(eng::Harness& h, int width, int height)
        : renderer(eng::SdlRenderer::Mode::Offscreen, width, height), render(renderer) {
        h.world().addSystem(&render);
        render.addOverlay([&h](eng::Renderer& r) { h.ui().draw(h.world(), r); });
    }

    bool savePng(const std::string& path) { return renderer.savePng(path); }
};

}  // namespace testshots
