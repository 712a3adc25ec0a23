/*
 * Simulates particles and draws them as shapes. update ages, moves and collides the live ones
 * before it emits new ones, so a particle emitted there stays at its origin with age 0 until the
 * next update. Positions and velocities are stored in the space that worldSpace names, and are
 * converted where world coordinates are needed. play and stop switch emission on and off, while
 * movement and ageing go on in update either way.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
Vec2 rotated(Vec2 v, float degrees) {
    float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

float ParticleSystem::random01() {
    if (!seeded_) {
        rng_.seed(static_cast<std::mt19937::result_type>(object().serial() * 2654435761u + 1));
        seeded_ = true;
    }
    // The generator gives 32 bits; the upper 24 fit a float exactly, so the result is at least 0
    // and stays below 1.
    return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

// Particles alive from an earlier run stay and count against maxParticles, so the burst may come
// out smaller than asked.
void ParticleSystem::play() {
    playing_ = true;
    emitting_ = true;
    playedFor_ = 0;
    emitCarry_ = 0;
    emit(burst);
}

void ParticleSystem::stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

// Converts the live particles together with the flag, because their stored numbers are only
// meaningful in one space. Velocities are turned but not scaled.
void ParticleSystem::setWorldSpace(bool w) {
    if (w == worldSpace) return;
    float r = transform().rotation();
    for (auto& p : particles_) {
        if (w) {
            p.position = transform().transformPoint(p.position).xy();
            p.velocity = rotated(p.velocity, r);
        } else {
            p.position = transform().inverseTransformPoint(p.position).xy();
            p.velocity = rotated(p.velocity, -r);
        }
    }
    worldSpace = w;
}

void ParticleSystem::emit(int count) {
    // Caps the request at the room left: with 495 alive of 500, asking for 10 makes 5. The result
    // is negative when maxParticles was lowered below the live count, and then nothing is emitted.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    Vec2 origin = worldSpace ? transform().position().xy() : Vec2{};
    // Local particles take on the object's rotation when they are converted to world space, so it
    // is added here only for world ones. Unrotated, direction 90 with spread 30 gives angles from
    // 75 up to 105.
    float heading = direction + (worldSpace ? transform().rotation() : 0);
    for (int i = 0; i < count; ++i) {
        float a = (heading + (random01() - 0.5f) * spread) * kDegToRad;
        particles_.push_back({origin, Vec2{std::cos(a), std::sin(a)} * speed, 0, lifetime});
    }
}

void ParticleSystem::update() {
    float dt = world().time().deltaTime;
    if (dt <= 0) return;
    for (auto& p : particles_) p.age += dt;
    // The dead go before the sweep starts are recorded, so that an index means the same particle
    // in sweepFrom_ and particles_.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (collide) {
        sweepFrom_.clear();
        for (auto& p : particles_) sweepFrom_.push_back(worldPoint(p.position));
    }
    for (auto& p : particles_) {
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    if (collide) collideParticles(sweepFrom_);
    if (emitting_) {
        // A run that ends inside this frame emits only for the part before its end.
        float active = looping ? dt : std::clamp(duration - playedFor_, 0.0f, dt);
        playedFor_ += dt;
        // Keeps the fraction for later frames: at rate 10 and a step of 0.25, 2.5 emits 2 and
        // carries 0.5, so the next frame reaches 3.
        emitCarry_ += rate * active;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= n;
        emit(n);
        if (!looping && playedFor_ >= duration) emitting_ = false;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vec2 ParticleSystem::worldPoint(Vec2 p) const {
    return worldSpace ? p : transform().transformPoint(Vec3(p)).xy();
}

float ParticleSystem::sizeAt(const Particle& p) const {
    // A life of 0 counts as fully aged, which also avoids dividing by zero.
    float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
    return startSize + (endSize - startSize) * t;
}

// Finishes the casts and removals before it calls a handler, so a handler that calls play or stop
// cannot change particles_ while it is being walked.
void ParticleSystem::collideParticles(const std::vector<Vec2>& from) {
    PhysicsWorld& physics = world().physics();
    std::vector<Ref<Object>> touched;
    for (size_t i = 0; i < particles_.size() && i < from.size(); ++i) {
        Particle& p = particles_[i];
        auto hit = physics.circleCast(from[i], worldPoint(p.position), sizeAt(p) / 2, collisionMask.bits, true);
        if (!hit) continue;
        touched.emplace_back(&hit->collider->object());
        // Marks the particle for the erase below; erasing it here would shift the indices that
        // must match `from`.
        p.age = p.life;
    }
    if (touched.empty()) return;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    // Handlers may remove either side: each call checks both are still there.
    Ref<Object> self(&object());
    for (const Ref<Object>& other : touched) {
        auto& components = self->components();
        for (size_t j = 0; j < components.size(); ++j) {
            Object* o = other.tryGet();
            if (!self || self->destroyed() || !o || o->destroyed()) break;
            // Looked up by index on each pass, since the previous handler may have changed the
            // list.
            Component& c = *self->components()[j];
            if (!c.isActiveAndEnabled()) continue;
            world().guarded(c, "onParticleCollision", [&] { c.onParticleCollision(*o); });
        }
    }
}

void ParticleSystem::declare(Fields<ParticleSystem>& f) {
    f.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("rate", &ParticleSystem::rate)
        .field("burst", &ParticleSystem::burst)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("spread", &ParticleSystem::spread)
        .field("direction", &ParticleSystem::direction)
        .field("gravity", &ParticleSystem::gravity)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("worldSpace", &ParticleSystem::worldSpace)
        .field("shape", &ParticleSystem::shape)
        .field("sortingLayer", &ParticleSystem::sortingLayer)
        .field("sortingOrder", &ParticleSystem::sortingOrder)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("collide", &ParticleSystem::collide)
        .field("collisionMask", &ParticleSystem::collisionMask)
        .field("drawWithUi", &ParticleSystem::drawWithUi)
        .method("play", &ParticleSystem::play)
        .method("stop", &ParticleSystem::stop);
}

// The drawn size follows the camera through k but not the object's scale, which only moves local
// particles.
void drawParticles(const ParticleSystem& ps, const Camera& cam, Renderer& renderer) {
    float k = cam.pixelsPerUnit();
    ShapeDraw d;
    d.shape = ps.shape;
    for (const auto& p : ps.particles()) {
        float t = p.life > 0 ? clamp01(p.age / p.life) : 1;
        Vec3 world = ps.worldSpace ? Vec3(p.position) : ps.transform().transformPoint(Vec3(p.position));
        float size = lerp(ps.startSize, ps.endSize, t) * k;
        d.center = cam.worldToScreen(world);
        d.size = {size, size};
        d.color = Color::lerp(ps.startColor, ps.endColor, t);
        // The margin is the full size rather than half of it, so a particle partly over the edge
        // is still drawn.
        bool seen = d.center.x + size >= 0 && d.center.x - size <= renderer.width() && d.center.y + size >= 0 &&
                    d.center.y - size <= renderer.height();
        if (d.color.a <= 0 || size <= 0 || !seen) continue;
        renderer.drawShape(d);
    }
}

PJ_REGISTER_COMPONENT(ParticleSystem)

}  // namespace eng
