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
    // The point of the sprite (0..1 of its size, from the bottom left) that sits
    // at the object's position and that rotation and scale turn about. Flips
    // mirror about it too. Polygons are drawn about the object's origin.
    Vec2 pivot{0.5f, 0.5f};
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
