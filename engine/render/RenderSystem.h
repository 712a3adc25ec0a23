#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace eng {

class Camera;
class SpriteRenderer;
class LineRenderer;
class ParticleSystem;

// Draws the world each frame through a Renderer: begin with the main camera's
// background, the world's sprites, lines and particles back to front, then the
// overlays (the UI) in the order they were added, then end.
//
// Back to front means: by sorting layer (the order of the names in
// project.json's "sortingLayers", just "Default" without it; an unknown name
// counts as "Default"), then sortingOrder, then creation order. Nothing of the
// world is drawn without an active camera; overlays still are.
class RenderSystem : public System {
public:
    using Overlay = std::function<void(Renderer&)>;

    // Drawing makes the renderer's size the process's one screen size (Camera); a render
    // system gives back the size it found when it goes, so a drawing session (a test, a
    // screenshot) leaves the cameras of whatever comes after as they were.
    explicit RenderSystem(Renderer& renderer)
        : renderer_(&renderer), foundWidth_(Camera::screenWidth()), foundHeight_(Camera::screenHeight()) {}
    ~RenderSystem() override { Camera::setScreenSize(foundWidth_, foundHeight_); }
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void onRender(World& world) override { render(world); }
    void render(World& world);

    // Returns an id for removeOverlay.
    int addOverlay(Overlay overlay);
    void removeOverlay(int id);

    Renderer& renderer() const { return *renderer_; }
    // The sorting layers in force for this world's project, back first.
    std::vector<std::string> sortingLayers(const World& world) const;

private:
    // Every drawable of the world, shown or not, in drawing order; kept from
    // frame to frame and gathered again only when drawables come or go.
    struct Item {
        int layer;
        int order;
        uint64_t serial;
        uint64_t seq;
        Component* component;
        int kind;
        bool shown;
        std::string layerName;
    };
    int layerIndex(const std::string& name) const;
    bool refreshLayers(const World& world);
    void gather(World& world);
    void drawSprite(const SpriteRenderer& s, const Camera& cam, const World& world);
    void drawLine(const LineRenderer& l, const Camera& cam);
    void drawParticles(const ParticleSystem& p, const Camera& cam);
    const std::string& resolveImage(const World& world, const std::string& relative);

    Renderer* renderer_;
    int foundWidth_, foundHeight_;
    std::vector<std::pair<int, Overlay>> overlays_;
    int nextOverlay_ = 1;
    std::vector<Item> items_;
    uint64_t itemsWorld_ = 0;
    uint64_t itemsVersion_ = 0;
    const void* layersFor_ = nullptr;
    std::vector<std::string> layers_;
    int defaultLayer_ = 0;
    const void* imagesFor_ = nullptr;
    std::unordered_map<std::string, std::string> imagePaths_;
};

}  // namespace eng
