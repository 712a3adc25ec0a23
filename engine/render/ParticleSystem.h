#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

class Camera;
class Renderer;

// Simple particles: emitted at `rate` per second (and `burst` at play), living
// `lifetime` seconds, moving at `speed` within `spread` degrees around
// `direction`, sized and coloured over their life.
//
// With `collide`, each particle is swept every frame, as a circle of its
// current size, from where it was to where it moved; the first collider it
// touches on a layer of `collisionMask` (triggers included) ends it, and once
// the frame's particles have moved, every component of this object hears of
// each such touch through onParticleCollision(the collider's object), in
// particle order.
class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;
    float rate = 10;
    int burst = 0;
    float lifetime = 1;
    float speed = 1;
    float spread = 30;
    float direction = 90;   // degrees, 90 is up
    float gravity = 0;
    float startSize = 0.2f;
    float endSize = 0.05f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    bool worldSpace = false;
    std::string shape = "circle";
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    int maxParticles = 500;
    bool collide = false;
    LayerMask collisionMask;
    // Drawn by the UI instead of the world pass, at its object's place under a canvas
    // (over its parent's look, under what comes later), so that a flame on a button or a
    // card takes their layer. It still moves and is placed in world units, by the camera.
    bool drawWithUi = false;

    // Starts emitting (with the burst) from the beginning of the duration.
    void play();
    // Stops emitting; the particles out already live on unless cleared.
    void stop(bool clear = false);
    // From play until stopped or, without looping, until the duration is over
    // and the last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Switching space keeps the particles where they are on screen.
    void setWorldSpace(bool w);
    size_t aliveCount() const { return particles_.size(); }

    struct Particle {
        Vec2 position;  // world or local, by worldSpace
        Vec2 velocity;
        float age = 0;
        float life = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void awake() override;
    void update() override;
    static void declare(Fields<ParticleSystem>& f);

private:
    void emit(int count);
    float random01();
    Vec2 worldPoint(Vec2 p) const;
    float sizeAt(const Particle& p) const;
    void collideParticles(const std::vector<Vec2>& from);
    std::vector<Vec2> sweepFrom_;
    std::vector<Particle> particles_;
    // Seeded from the object, so a replay of the same scene looks the same.
    std::mt19937 rng_;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float emitCarry_ = 0;
    float playedFor_ = 0;
};

// Draws the live particles as `camera` shows them.
void drawParticles(const ParticleSystem& particles, const Camera& camera, Renderer& renderer);

}  // namespace eng
