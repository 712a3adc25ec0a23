#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// Where a scroll view's content and viewport are on screen, and how many
// pixels one reference pixel of the content's anchoredPosition moves.
struct ScrollGeometry {
    Rect content;
    Rect viewport;
    Vec2 scale{1, 1};
};

// Content dragged inside a viewport (the view's own object unless set; it
// must be that object or one below it), masked by it. The content is kept covering the viewport along each scrolling
// axis (no elastic overshoot); content smaller than the viewport sits at its
// top, or at its left. After a drag the content glides on and slows by
// decelerationRate per second, in unscaled time.
//
// normalizedPosition: x 0 = content's left edge at the viewport's, 1 = right
// edge at the viewport's; y 1 = top edges together, 0 = bottom edges. Along
// an axis with nothing to scroll it reads 0 (x) or 1 (y), where the content sits.
class ScrollView : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Signal<Vec2> positionChanged;  // the normalized position after each move

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);

    Vec2 velocity() const { return velocity_; }  // screen pixels per second
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Object& viewportObject() const;

    // ---- used by the UI system ----
    // Moves the content by up to `deltaPx` (screen pixels) along the scrolling
    // axes, clamped; returns the move made.
    Vec2 moveContent(Vec2 deltaPx, const ScrollGeometry& g) { return move(deltaPx, g, horizontal, vertical); }
    // Puts the content back inside its bounds; true when it had to move.
    bool clampContent(const ScrollGeometry& g) { return moveContent({0, 0}, g) != Vec2{0, 0}; }
    static Vec2 normalizedFrom(const ScrollGeometry& g);

    void onDisable() override {
        dragging_ = false;
        stopMovement();
    }

    static void declare(Fields<ScrollView>& f);

private:
    friend class UiSystem;
    Vec2 move(Vec2 d, const ScrollGeometry& g, bool alongX, bool alongY);
    void place(std::optional<float> x, std::optional<float> y, const ScrollGeometry& g);
    void setNormalized(std::optional<float> x, std::optional<float> y);

    Vec2 velocity_{};
    Vec2 frameMove_{};  // moved by drags this frame, for the release velocity
    bool dragging_ = false;
    // Asked for before any layout could place it; applied by the next one.
    std::optional<float> pendingX_, pendingY_;
};

}  // namespace eng
