#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

// A UI rectangle relative to its parent rectangle: anchors (0..1 of the parent),
// a pivot (0..1 of itself), a size added to the anchored span, and an offset.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};

    static void declare(Fields<RectTransform>& f) {
        f.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("sizeDelta", &RectTransform::sizeDelta)
            .field("anchoredPosition", &RectTransform::anchoredPosition);
    }
};

// The anchoredPosition that puts the pivot of a child of `parent` at a screen
// point (pixels, y down), for a child whose anchors both sit at `childAnchor`
// of the parent; the first form takes the parent's own pivot (the usual
// centre), which is the point measured from the parent's pivot in its
// reference pixels. Reads the current layout of the world's UI; throws
// eng::Error when the parent is not on a canvas.
Vec2 screenToAnchoredPosition(const RectTransform& parent, Vec2 screenPoint);
Vec2 screenToAnchoredPosition(const RectTransform& parent, Vec2 screenPoint, Vec2 childAnchor);

}  // namespace eng
