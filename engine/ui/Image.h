#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

// A UI image: a colour, a shape or a PNG, optionally filled in part. With
// raycastTarget it takes taps, so a panel blocks what lies under it.
class Image : public Component {
public:
    Color color = Color::white();
    std::string shape = "box";  // box, roundedBox, circle, heart, star, ring, ... or empty for a PNG
    std::string image;          // PNG path under assets/, when set
    int fillMethod = static_cast<int>(FillMethod::None);
    float fillAmount = 1;
    bool raycastTarget = true;
    float cornerRadius = 16;    // reference pixels, roundedBox
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;     // reference pixels

    static void declare(Fields<Image>& f) {
        f.field("color", &Image::color)
            .field("shape", &Image::shape)
            .field("image", &Image::image)
            .field("fillMethod", &Image::fillMethod)
            .field("fillAmount", &Image::fillAmount)
            .field("raycastTarget", &Image::raycastTarget)
            .field("cornerRadius", &Image::cornerRadius)
            .field("outlineColor", &Image::outlineColor)
            .field("outlineWidth", &Image::outlineWidth);
    }
};

}  // namespace eng
