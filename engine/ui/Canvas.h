#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

// A screen-space overlay. Its object is the root rectangle (the whole screen);
// RectTransforms below it are in reference pixels, scaled to the screen by
// scaleFor(). Canvases draw in sortingOrder, ties in scene order. A Canvas
// below another Canvas is only a grouping node of the outer one.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    // Scale with screen size: 0 follows the width, 1 the height, in between
    // a geometric blend of the two, capped at the scale at which the whole
    // reference frame fits the screen.
    float match = 0;
    bool scaleWithScreenSize = true;
    float scaleFactor = 1;  // the fixed scale when not scaling with the screen
    // The layout keeps what it shows within the middle square of its reference
    // frame or anchored to the edges, so on a screen of the other orientation the
    // cap is the frame turned to it (a portrait layout in a landscape window is
    // drawn at the window's height, not at a portrait phone's).
    bool fitTurnedFrame = false;
    int sortingOrder = 0;

    // Screen pixels per reference pixel for a screen of w x h pixels.
    float scaleFor(int w, int h) const;

    // Brings every rectangle up to date now (layout groups, sliders, scroll
    // clamping), as before reading rectangles the same frame they changed.
    static void forceUpdateCanvases(World& world);

    static void declare(Fields<Canvas>& f);
};

}  // namespace eng
