#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

// A world-space sprite: a shape (box, roundedBox, circle, capsule, polygon,
// heart, star, ring, ...) or a PNG, of `size` world units before the object's
// scale, tinted by `color`. Hidden while the component is disabled.
class SpriteRenderer : public Component {
public:
    std::string shape = "box";
    std::string image;               // PNG path under assets/, drawn instead of the shape
    std::vector<std::string> frames; // images an animator may pick from
    int frame = -1;
    std::vector<Vec2> points;        // for "polygon"
    Vec2 size{1, 1};
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    float cornerRadius = 0.15f;      // roundedBox, in world units
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;          // world units
    float thickness = 0;             // ring, world units; 0 is a tenth of the smaller side

    // The PNG shown now: frames[frame] while `frame` picks one, else `image`;
    // empty when the shape is drawn.
    const std::string& currentImage() const;

    static void declare(Fields<SpriteRenderer>& f);
};

}  // namespace eng
