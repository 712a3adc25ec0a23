/*
 * Picks the Renderer for the requested backend and gives its ownership to the caller; Null leaves
 * the switch for the final return, which also serves a value outside the enumerators.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace eng {

std::unique_ptr<Renderer> makeRenderer(const RenderOptions& o) {
    switch (o.backend) {
        case RenderOptions::Window:
            return std::make_unique<SdlRenderer>(SdlRenderer::Mode::Window, o.width, o.height, o.title, o.vsync);
        case RenderOptions::Offscreen:
            return std::make_unique<SdlRenderer>(SdlRenderer::Mode::Offscreen, o.width, o.height, o.title);
        case RenderOptions::Null:
            break;
    }
    return std::make_unique<NullRenderer>(o.width, o.height);
}

}  // namespace eng
