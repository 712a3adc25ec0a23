/*
 * Turns a screen point into an offset from an anchor of the parent, using the placement the UI
 * reports for it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiSystem.h"

namespace eng {

Vec2 screenToAnchoredPosition(const RectTransform& parent, Vec2 screenPoint) {
    return screenToAnchoredPosition(parent, screenPoint, parent.pivot);
}

Vec2 screenToAnchoredPosition(const RectTransform& parent, Vec2 screenPoint, Vec2 childAnchor) {
    UiSystem* ui = UiSystem::of(parent.world());
    if (!ui) throw Error("no UI for '" + parent.object().path() + "'");
    const UiSystem::Placement at = ui->placementOf(parent.object());
    const Rect& r = at.rect;
    const Vec2 s = at.scale;  // what the parent's children are scaled by
    float anchorX = r.x + r.w * childAnchor.x;
    float anchorY = r.y + r.h * (1 - childAnchor.y);  // screen y runs down
    // Anchor at pixel (300, 300), scale 2, point (340, 260): the result is (20, 20), y flipped to
    // grow up. A zero scale yields 0 instead of dividing by it.
    return {s.x != 0 ? (screenPoint.x - anchorX) / s.x : 0, s.y != 0 ? (anchorY - screenPoint.y) / s.y : 0};
}

}  // namespace eng
