#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace eng {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void declare(Members<Padding>& m) {
        m.field("left", &Padding::left).field("right", &Padding::right).field("top", &Padding::top).field("bottom", &Padding::bottom);
    }
};

enum class ChildAlignment {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// Lines up the active children that have a RectTransform, in child order,
// inside the group's rectangle less its padding (reference pixels). Along
// the line: with childControl on that axis the children share the space
// equally; otherwise they keep their sizes, packed and aligned as a block by
// childAlignment, or, with childForceExpand, each aligned inside a slot of
// its own size plus an equal share of the spare room. Across the line: with childControl they fill it; otherwise
// they keep their size and are aligned. Children are re-anchored to the
// group's top-left corner. The UI lays groups out on every layout pass, so
// adding, removing, showing or hiding children rearranges them by itself.
class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    int childAlignment = static_cast<int>(ChildAlignment::UpperLeft);
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpand = false;

    virtual bool horizontal() const = 0;

    // Lays out this group now (and everything else on its canvas).
    void rebuild();
    // Places the children inside a rectangle of `size` reference pixels.
    void arrange(Vec2 size);
    // Padding, children and spacing, in reference pixels (for ContentSizeFitter).
    Vec2 preferredSize() const;

protected:
    std::vector<RectTransform*> layoutChildren() const;

    template <typename C>
    static void declareCommon(Fields<C>& f) {
        f.field("padding", &LayoutGroup::padding)
            .field("spacing", &LayoutGroup::spacing)
            .field("childAlignment", &LayoutGroup::childAlignment)
            .field("childControlWidth", &LayoutGroup::childControlWidth)
            .field("childControlHeight", &LayoutGroup::childControlHeight)
            .field("childForceExpand", &LayoutGroup::childForceExpand)
            .method("Rebuild", &LayoutGroup::rebuild);
    }
};

// Children side by side, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    bool horizontal() const override { return true; }
    static void declare(Fields<HorizontalLayoutGroup>& f) { declareCommon(f); }
};

// Children one under another, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    bool horizontal() const override { return false; }
    static void declare(Fields<VerticalLayoutGroup>& f) { declareCommon(f); }
};

// Sizes its own rectangle to the preferred size of the layout group on the
// same object, along the axes asked for, before the group lays out.
class ContentSizeFitter : public Component {
public:
    bool horizontalFit = false;
    bool verticalFit = false;
    static void declare(Fields<ContentSizeFitter>& f) {
        f.field("horizontalFit", &ContentSizeFitter::horizontalFit).field("verticalFit", &ContentSizeFitter::verticalFit);
    }
};

}  // namespace eng
