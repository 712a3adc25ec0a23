/*
 * Picks which PNG a sprite shows and publishes its fields under the names that scene and template
 * JSON use.
 */
#include "engine/render/SpriteRenderer.h"

namespace eng {

// Both ends of the index are tested, so -1 or a stale index falls back to `image`: with 3 frames,
// 2 gives the last one and 3 gives `image`. The result refers to this component's own string.
const std::string& SpriteRenderer::currentImage() const {
    if (frame >= 0 && frame < static_cast<int>(frames.size())) return frames[frame];
    return image;
}

void SpriteRenderer::declare(Fields<SpriteRenderer>& f) {
    f.field("shape", &SpriteRenderer::shape)
        .field("image", &SpriteRenderer::image)
        .field("frames", &SpriteRenderer::frames)
        .field("frame", &SpriteRenderer::frame)
        .field("points", &SpriteRenderer::points)
        .field("size", &SpriteRenderer::size)
        .field("pivot", &SpriteRenderer::pivot)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("cornerRadius", &SpriteRenderer::cornerRadius)
        .field("outlineColor", &SpriteRenderer::outlineColor)
        .field("outlineWidth", &SpriteRenderer::outlineWidth)
        .field("thickness", &SpriteRenderer::thickness);
}

PJ_REGISTER_COMPONENT(SpriteRenderer)

}  // namespace eng
