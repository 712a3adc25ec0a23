#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace eng {

struct RenderOptions {
    enum Backend { Window, Offscreen, Null };
    Backend backend = Window;
    int width = 540;   // the game's resolution, portrait
    int height = 960;
    std::string title = "pillarjump";
    bool vsync = true;  // window only
};

// Window and Offscreen give an SdlRenderer (throws eng::Error when SDL cannot
// open what was asked), Null a NullRenderer.
std::unique_ptr<Renderer> makeRenderer(const RenderOptions& options);

}  // namespace eng
