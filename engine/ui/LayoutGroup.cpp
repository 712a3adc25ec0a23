/*
 * Measures and places a group's children in a row or a column. Sizes are kept in two-element
 * arrays, 0 for x and 1 for y, and main and cross pick the axis, so the same arithmetic serves
 * both directions. Measuring and placing share one child list, so a hidden child takes neither
 * room nor spacing.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace eng {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Object* c : transform().children())
        if (!c->destroyed() && c->activeSelf())
            if (auto* r = c->getComponent<RectTransform>()) out.push_back(r);
    return out;
}

void LayoutGroup::rebuild() {
    if (UiSystem* ui = UiSystem::of(world())) {
        ui->updateLayout();
        return;
    }
    // Without a UI nothing has resolved the rectangle, so sizeDelta stands in for its size; the
    // two agree when the anchors coincide.
    if (auto* r = getComponent<RectTransform>()) arrange(r->sizeDelta);
}

Vec2 LayoutGroup::preferredSize() const {
    int main = horizontal() ? 0 : 1, cross = 1 - main;
    auto children = layoutChildren();
    float along = 0, across = 0;
    for (auto* c : children) {
        float s[2] = {c->sizeDelta.x, c->sizeDelta.y};
        along += s[main];
        across = std::max(across, s[cross]);
    }
    // The check matters: size() is unsigned, so 0 - 1 would wrap to a huge gap count.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return horizontal() ? Vec2{along + pad.x, across + pad.y} : Vec2{across + pad.x, along + pad.y};
}

void LayoutGroup::arrange(Vec2 size) {
    auto children = layoutChildren();
    if (children.empty()) return;
    const bool h = horizontal();
    const int main = h ? 0 : 1, cross = 1 - main;
    const float inner[2] = {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const float start[2] = {padding.left, padding.top};  // from the top-left, y down
    const bool control[2] = {childControlWidth, childControlHeight};
    int a = std::clamp(childAlignment, 0, 8);
    // Column and row of the 3 by 3 grid: 5 (MiddleRight) gives 5 % 3 = 2, so 1, and 5 / 3 = 1, so
    // 0.5.
    const float align[2] = {(a % 3) * 0.5f, (a / 3) * 0.5f};  // 0 left/top, 1 right/bottom

    const float n = static_cast<float>(children.size());
    const float gaps = spacing * (n - 1);
    float total = 0;
    for (auto* c : children) total += main == 0 ? c->sizeDelta.x : c->sizeDelta.y;
    // Three 80-wide children, spacing 10, inner width 300: gaps 20, total 240, free 40. It goes
    // negative when the children overflow, and a centred block then starts before the padding.
    float freeSpace = inner[main] - gaps - total;
    float share = (inner[main] - gaps) / n;

    float pos = start[main];
    if (!control[main] && !childForceExpand) pos += freeSpace * align[main];
    for (auto* c : children) {
        float sz[2] = {c->sizeDelta.x, c->sizeDelta.y};
        float slot = sz[main];
        if (control[main]) sz[main] = slot = std::max(0.0f, share);
        else if (childForceExpand && freeSpace > 0) slot = sz[main] + freeSpace / n;
        if (control[cross]) sz[cross] = std::max(0.0f, inner[cross]);

        float at[2];
        // Only a slot wider than its child leaves something to align; otherwise this adds zero.
        at[main] = pos + (slot - sz[main]) * align[main];
        at[cross] = start[cross] + (inner[cross] - sz[cross]) * align[cross];
        pos += slot + spacing;

        // With both anchors on one point the anchored span is zero, so sizeDelta is the whole
        // size.
        c->anchorMin = c->anchorMax = {0, 1};
        c->sizeDelta = {sz[0], sz[1]};
        // From a top-left corner, y down, to the pivot, y up: corner (10, 20), size 100 by 40,
        // centred pivot gives (60, -40).
        c->anchoredPosition = {at[0] + sz[0] * c->pivot.x, -(at[1] + sz[1] * (1 - c->pivot.y))};
    }
}

}  // namespace eng
