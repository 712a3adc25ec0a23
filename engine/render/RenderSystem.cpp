/*
 * Keeps a sorted list of the world's drawables between frames and draws from it. render gathers
 * the list again when the world or its drawables change, then refreshes visibility and sort keys
 * from the components and sorts only if a key moved. Shown items are then converted to pixels
 * through the main camera and sent to the renderer, followed by the overlays. Layer names and
 * image paths are cached as well, each tied to the address of the object it was read from.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/AssetLibrary.h"

namespace eng {

namespace {
// Tells render which type to cast an Item's component back to, so gather must pair each value with
// the type it iterates.
enum Kind { kSprite, kLine, kParticles };

// Whether a disc of `reach` pixels around `c` can touch the screen.
bool onScreen(Vec2 c, float reach, const Renderer& r) {
    // Tests the square around the disc, so a disc just past a corner may pass, but one that
    // touches the screen is not rejected.
    return c.x + reach >= 0 && c.x - reach <= r.width() && c.y + reach >= 0 && c.y - reach <= r.height();
}
}  // namespace

// Ids come from a counter that only rises, so a removed overlay's id is not handed out again.
int RenderSystem::addOverlay(Overlay overlay) {
    overlays_.emplace_back(nextOverlay_, std::move(overlay));
    return nextOverlay_++;
}

void RenderSystem::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

std::vector<std::string> RenderSystem::sortingLayers(const World& world) const {
    std::vector<std::string> out;
    const Json& project = world.assets().project();
    if (auto it = project.find("sortingLayers"); it != project.end() && it->is_array())
        for (auto& name : *it)
            if (name.is_string()) out.push_back(name.get<std::string>());
    // Guarantees at least one layer, also when the list is absent or holds no strings.
    if (out.empty()) out.push_back("Default");
    return out;
}

// Returns true when the layers were read again, which tells render that the layer indices stored
// in its items are out of date.
bool RenderSystem::refreshLayers(const World& world) {
    const void* key = &world.assets().project();
    if (key == layersFor_) return false;
    layersFor_ = key;
    layers_ = sortingLayers(world);
    auto it = std::find(layers_.begin(), layers_.end(), "Default");
    // With layers Back, Default, Front this is 1, and unknown names sort there. A list without
    // Default sends them to index 0, the backmost layer.
    defaultLayer_ = it == layers_.end() ? 0 : static_cast<int>(it - layers_.begin());
    return true;
}

int RenderSystem::layerIndex(const std::string& name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    return defaultLayer_;
}

// The returned reference points into the cache. Adding entries keeps it valid, but it ends when
// the cache is cleared for another asset library, whose root may differ.
const std::string& RenderSystem::resolveImage(const World& world, const std::string& relative) {
    const void* key = &world.assets();
    if (key != imagesFor_) {
        imagesFor_ = key;
        imagePaths_.clear();
    }
    auto it = imagePaths_.find(relative);
    if (it == imagePaths_.end()) {
        std::filesystem::path p(relative);
        std::string full = p.is_absolute() ? relative : (world.assets().root() / p).string();
        it = imagePaths_.emplace(relative, std::move(full)).first;
    }
    return it->second;
}

void RenderSystem::gather(World& world) {
    items_.clear();
    auto add = [&](Component* c, int kind, const std::string& layer, int order) {
        items_.push_back({layerIndex(layer), order, c->object().serial(), c->sequence(), c, kind, false, layer});
    };
    world.eachOfType<SpriteRenderer>(true, [&](SpriteRenderer* s) {
        add(s, kSprite, s->sortingLayer, s->sortingOrder);
        return false;
    });
    world.eachOfType<LineRenderer>(true, [&](LineRenderer* l) {
        add(l, kLine, l->sortingLayer, l->sortingOrder);
        return false;
    });
    world.eachOfType<ParticleSystem>(true, [&](ParticleSystem* p) {
        add(p, kParticles, p->sortingLayer, p->sortingOrder);
        return false;
    });
}

void RenderSystem::render(World& world) {
    Renderer& r = *renderer_;
    // Comes before the camera conversions below, so that they work with this renderer's size.
    Camera::setScreenSize(r.width(), r.height());
    Camera* cam = Camera::main(world);
    r.begin(cam ? cam->backgroundColor : Color::black());
    if (cam) {
        bool resort = refreshLayers(world);
        if (resort) {
            // Uses the name stored in the item, not the component pointer, which may be replaced
            // by the gather below.
            for (Item& it : items_) it.layer = layerIndex(it.layerName);
        }
        // The sum serves as one change marker for the three types. It depends on the versions only
        // growing, as a rise in one and an equal fall in another would cancel out.
        uint64_t version = world.typeVersion<SpriteRenderer>() + world.typeVersion<LineRenderer>() +
                           world.typeVersion<ParticleSystem>();
        if (world.id() != itemsWorld_ || version != itemsVersion_) {
            itemsWorld_ = world.id();
            itemsVersion_ = version;
            gather(world);
            resort = true;
        }
        for (Item& it : items_) {
            Component& c = *it.component;
            const Object& o = c.object();
            // Worked out every frame, because the cached list also holds hidden drawables. A
            // hidden item keeps its old sort keys; they are compared again once it is shown.
            it.shown = c.enabled() && !c.removed() && !o.destroyed() && o.activeInHierarchy();
            if (it.kind == kParticles && static_cast<ParticleSystem&>(c).drawWithUi) it.shown = false;  // the UI's
            if (!it.shown) continue;
            const std::string* layer;
            int order;
            switch (it.kind) {
                case kSprite: {
                    auto& r = static_cast<SpriteRenderer&>(c);
                    layer = &r.sortingLayer;
                    order = r.sortingOrder;
                    break;
                }
                case kLine: {
                    auto& r = static_cast<LineRenderer&>(c);
                    layer = &r.sortingLayer;
                    order = r.sortingOrder;
                    break;
                }
                default: {
                    auto& r = static_cast<ParticleSystem&>(c);
                    layer = &r.sortingLayer;
                    order = r.sortingOrder;
                    break;
                }
            }
            // Comparing names first spares a search through the layers for each item whose layer
            // stayed the same.
            if (*layer != it.layerName) {
                it.layerName = *layer;
                it.layer = layerIndex(it.layerName);
                resort = true;
            }
            if (order != it.order) {
                it.order = order;
                resort = true;
            }
        }
        // serial separates objects and seq separates drawables on one object. Without them
        // std::sort, which is not stable, could swap items of equal layer and order from one sort
        // to the next.
        if (resort)
            std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
                if (a.layer != b.layer) return a.layer < b.layer;
                if (a.order != b.order) return a.order < b.order;
                if (a.serial != b.serial) return a.serial < b.serial;
                return a.seq < b.seq;
            });
        for (const Item& it : items_) {
            if (!it.shown) continue;
            world.guarded(*it.component, "render", [&] {
                switch (it.kind) {
                    case kSprite: drawSprite(static_cast<SpriteRenderer&>(*it.component), *cam, world); break;
                    case kLine: drawLine(static_cast<LineRenderer&>(*it.component), *cam); break;
                    case kParticles: drawParticles(static_cast<ParticleSystem&>(*it.component), *cam); break;
                }
            });
        }
    }
    // A copy, so that an overlay may remove itself or add another while drawing.
    auto overlays = overlays_;
    // An overlay removed during this loop is still drawn this frame, and one added waits for the
    // next. Catching per overlay lets the others draw and end still be reached.
    for (auto& [id, draw] : overlays) {
        try {
            draw(r);
        } catch (const std::exception& e) {
            log::error(std::string("Error al dibujar la interfaz: ") + e.what());
        }
    }
    r.end();
}

void RenderSystem::drawSprite(const SpriteRenderer& s, const Camera& cam, const World& world) {
    const Transform& t = s.transform();
    Vec3 scale = t.lossyScale();
    Vec2 absScale{std::fabs(scale.x), std::fabs(scale.y)};
    float k = cam.pixelsPerUnit();
    // Sizes are made positive here; mirroring travels separately in the flip flags.
    Vec2 size{std::fabs(s.size.x) * absScale.x * k, std::fabs(s.size.y) * absScale.y * k};
    Vec2 center = cam.worldToScreen(t.position());
    // A polygon's points are already relative to its position, so the pivot applies only to images
    // and the other shapes.
    if (s.shape != "polygon" || !s.currentImage().empty()) {
        // Offset from the pivot to the centre in unscaled local units: size (2, 1) with pivot
        // (0.5, 0) gives (0, 0.5). transformPoint then adds scale and rotation, including a
        // negative scale, so only the sprite's own flips are applied here.
        Vec2 off{(0.5f - s.pivot.x) * s.size.x, (0.5f - s.pivot.y) * s.size.y};
        if (off.x != 0 || off.y != 0) {
            if (s.flipX) off.x = -off.x;
            if (s.flipY) off.y = -off.y;
            center = cam.worldToScreen(t.transformPoint({off.x, off.y, 0}));
        }
    }
    // Strokes and corners have one width for both axes, so the smaller scale is used: scale (2, 1)
    // at 100 pixels per unit gives 100.
    float strokeScale = std::min(absScale.x, absScale.y) * k;
    // A flip and a negative scale on the same axis cancel each other.
    bool flipX = s.flipX != (scale.x < 0), flipY = s.flipY != (scale.y < 0);

    const std::string& img = s.currentImage();
    if (!img.empty()) {
        // Half the diagonal reaches the corners at any rotation: 100 by 100 pixels gives about 71.
        if (!onScreen(center, size.length() / 2, *renderer_)) return;
        ImageDraw d;
        d.path = resolveImage(world, img);
        d.center = center;
        d.size = size;
        d.rotation = t.rotation();
        d.color = s.color;
        d.flipX = flipX;
        d.flipY = flipY;
        renderer_->drawImage(d);
        return;
    }

    ShapeDraw d;
    d.shape = s.shape;
    d.center = center;
    d.size = size;
    d.rotation = t.rotation();
    d.color = s.color;
    d.cornerRadius = s.cornerRadius * strokeScale;
    d.outlineColor = s.outlineColor;
    d.outlineWidth = s.outlineWidth * strokeScale;
    d.thickness = s.thickness * strokeScale;
    d.flipX = flipX;
    d.flipY = flipY;
    float reach = size.length() / 2;
    if (s.shape == "polygon") {
        // The points need not stay within size, so the reach is measured from the farthest one
        // instead.
        reach = 0;
        d.points.reserve(s.points.size());
        for (Vec2 p : s.points) {
            // World y is up, screen y is down.
            Vec2 q{p.x * absScale.x * k, -p.y * absScale.y * k};
            reach = std::max(reach, q.length());
            d.points.push_back(q);
        }
    }
    if (!onScreen(center, reach + d.outlineWidth, *renderer_)) return;
    renderer_->drawShape(d);
}

void RenderSystem::drawLine(const LineRenderer& l, const Camera& cam) {
    auto points = l.worldPoints();
    // A line needs two points; worldPoints has already added the closing one when looping.
    if (points.size() < 2) return;
    std::vector<Vec2> screen;
    screen.reserve(points.size());
    for (Vec3 p : points) screen.push_back(cam.worldToScreen(p));
    renderer_->drawLine(screen, l.width * cam.pixelsPerUnit(), l.color);
}

// The eng:: is required, since the member of the same name would otherwise hide the free function.
void RenderSystem::drawParticles(const ParticleSystem& ps, const Camera& cam) { eng::drawParticles(ps, cam, *renderer_); }

}  // namespace eng
