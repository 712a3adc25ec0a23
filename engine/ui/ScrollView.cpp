/*
 * Moves content under a viewport and converts between pixel positions and normalized ones.
 * Dragging, clamping and placing by code all go through move(), which limits the step, writes
 * anchoredPosition and signals the new position. Positions set before the UI can supply a geometry
 * are kept as pending values.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
// The move along one axis that keeps [cMin, cMin + cSize] covering
// [vMin, vMin + vSize]; content smaller than the view stays at vMin.
float clampAxis(float cMin, float cSize, float vMin, float vSize) {
    if (cSize <= vSize) return vMin - cMin;
    // A gap at the near edge: pull the content back to the view's start.
    if (cMin > vMin) return vMin - cMin;
    // A gap at the far edge: content from -150, 300 long, ends at 150 in a view 0..200, so it
    // moves by 50.
    if (cMin + cSize < vMin + vSize) return vMin + vSize - (cMin + cSize);
    return 0;
}
}  // namespace

Object& ScrollView::viewportObject() const {
    if (auto* v = viewport.tryGet()) return v->object();
    return object();
}

Vec2 ScrollView::move(Vec2 d, const ScrollGeometry& g, bool alongX, bool alongY) {
    RectTransform* c = content.tryGet();
    if (!c) return {};
    if (!alongX) d.x = 0;
    if (!alongY) d.y = 0;
    // The correction is worked out for the position after the step and added to it. Content at -20
    // dragged by 50 would reach 30 in a view starting at 0, so -30 is added and 20 remains.
    if (alongX) d.x += clampAxis(g.content.x + d.x, g.content.w, g.viewport.x, g.viewport.w);
    if (alongY) d.y += clampAxis(g.content.y + d.y, g.content.h, g.viewport.y, g.viewport.h);
    // Nothing moved, so no signal is sent.
    if (d == Vec2{0, 0}) return d;
    // Screen y grows down, anchoredPosition y grows up.
    if (g.scale.x != 0) c->anchoredPosition.x += d.x / g.scale.x;
    if (g.scale.y != 0) c->anchoredPosition.y -= d.y / g.scale.y;
    // g still describes the place before the move; shifting a copy gives listeners the new
    // position without another layout.
    ScrollGeometry after = g;
    after.content.x += d.x;
    after.content.y += d.y;
    positionChanged(normalizedFrom(after));
    return d;
}

Vec2 ScrollView::normalizedFrom(const ScrollGeometry& g) {
    const Rect& c = g.content;
    const Rect& v = g.viewport;
    // What an axis with nothing to scroll reports; the checks below also keep the divisions from a
    // zero divisor.
    Vec2 n{0, 1};
    if (c.w - v.w > 0) n.x = clamp01((v.x - c.x) / (c.w - v.w));
    // Content 500 high in a 200 view, scrolled down by 75: 75 / 300 = 0.25, so y reads 0.75.
    if (c.h - v.h > 0) n.y = clamp01(1 - (v.y - c.y) / (c.h - v.h));
    return n;
}

void ScrollView::place(std::optional<float> x, std::optional<float> y, const ScrollGeometry& g) {
    const Rect& c = g.content;
    const Rect& v = g.viewport;
    // The inverse of normalizedFrom, as a move from the present place: y 0.75 with 300 to scroll
    // puts the content's top 75 pixels above the view's.
    Vec2 d{};
    if (x && c.w > v.w) d.x = v.x - clamp01(*x) * (c.w - v.w) - c.x;
    if (y && c.h > v.h) d.y = v.y - (1 - clamp01(*y)) * (c.h - v.h) - c.y;
    // Code may place the content along an axis the player cannot drag.
    move(d, g, x.has_value(), y.has_value());
}

void ScrollView::setNormalized(std::optional<float> x, std::optional<float> y) {
    UiSystem* ui = UiSystem::of(world());
    if (auto g = ui ? ui->scrollGeometry(*this) : std::nullopt) {
        // Left-over glide would carry the content off the position just asked for.
        stopMovement();
        place(x, y, *g);
        return;
    }
    // Only a given axis is overwritten, so setting x and then y before a layout keeps both.
    if (x) pendingX_ = x;
    if (y) pendingY_ = y;
}

Vec2 ScrollView::normalizedPosition() const {
    UiSystem* ui = UiSystem::of(world());
    if (auto g = ui ? ui->scrollGeometry(*this) : std::nullopt) return normalizedFrom(*g);
    // Reads back what was asked for, with the same defaults as normalizedFrom.
    return {pendingX_.value_or(0), pendingY_.value_or(1)};
}

void ScrollView::setNormalizedPosition(Vec2 p) { setNormalized(p.x, p.y); }
void ScrollView::setHorizontalNormalizedPosition(float x) { setNormalized(x, std::nullopt); }
void ScrollView::setVerticalNormalizedPosition(float y) { setNormalized(std::nullopt, y); }

void ScrollView::declare(Fields<ScrollView>& f) {
    f.field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("inertia", &ScrollView::inertia)
        .field("decelerationRate", &ScrollView::decelerationRate)
        .method("SetHorizontalNormalizedPosition", &ScrollView::setHorizontalNormalizedPosition)
        .method("SetVerticalNormalizedPosition", &ScrollView::setVerticalNormalizedPosition);
}

}  // namespace eng
