#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace eng {

float Canvas::scaleFor(int w, int h) const {
    if (!scaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending in log space keeps a half match symmetric: a screen twice as
    // wide and half as tall as the reference keeps scale 1.
    float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    float blended = std::exp2(lerp(std::log2(sx), std::log2(sy), clamp01(match)));
    // Never larger than the scale at which the whole reference frame fits:
    // whatever is laid out inside the reference frame then stays whole on
    // screen at any size and aspect (a panel as tall as a portrait phone
    // would otherwise run off a landscape window). A layout made to fit the
    // frame turned to the screen's orientation is capped by that instead.
    if (fitTurnedFrame && (w > h) != (referenceResolution.x > referenceResolution.y)) {
        sx = w / referenceResolution.y;
        sy = h / referenceResolution.x;
    }
    return std::min(blended, std::min(sx, sy));
}

void Canvas::forceUpdateCanvases(World& world) {
    if (UiSystem* ui = UiSystem::of(world)) ui->updateLayout();
}

void Canvas::declare(Fields<Canvas>& f) {
    f.field("referenceResolution", &Canvas::referenceResolution)
        .field("match", &Canvas::match)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("fitTurnedFrame", &Canvas::fitTurnedFrame)
        .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace eng
