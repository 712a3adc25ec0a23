#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/ui/UiSystem.h"

namespace eng {

float Canvas::scaleFor(int w, int h) const {
    if (!scaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending in log space keeps a half match symmetric: a screen twice as
    // wide and half as tall as the reference keeps scale 1.
    float logW = std::log2(w / referenceResolution.x);
    float logH = std::log2(h / referenceResolution.y);
    return std::exp2(lerp(logW, logH, clamp01(match)));
}

void Canvas::forceUpdateCanvases(World& world) {
    if (UiSystem* ui = UiSystem::of(world)) ui->updateLayout();
}

void Canvas::declare(Fields<Canvas>& f) {
    f.field("referenceResolution", &Canvas::referenceResolution)
        .field("match", &Canvas::match)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace eng
