#pragma once
// Objects built in code over real Box2D, and a component that writes down the
// contact callbacks it gets as "enter:other", "stay:other", "exit:other" (solid)
// and "tenter:", "tstay:", "texit:" (trigger).
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using namespace eng;

class ContactLog : public Component {
public:
    std::vector<std::string> calls;
    std::vector<std::string>* mirror = nullptr;  // outlives the object, for removal cases
    Collision lastEnter;
    std::function<void(const Collision&)> whenEnter;
    std::function<void(Collider&)> whenTriggerEnter;

    void record(std::string call) {
        if (mirror) mirror->push_back(call);
        calls.push_back(std::move(call));
    }
    void onCollisionEnter(const Collision& c) override {
        record("enter:" + c.gameObject().name());
        lastEnter = c;
        if (whenEnter) whenEnter(c);
    }
    void onCollisionStay(const Collision& c) override { record("stay:" + c.gameObject().name()); }
    void onCollisionExit(const Collision& c) override { record("exit:" + c.gameObject().name()); }
    void onTriggerEnter(Collider& o) override {
        record("tenter:" + o.object().name());
        if (whenTriggerEnter) whenTriggerEnter(o);
    }
    void onTriggerStay(Collider& o) override { record("tstay:" + o.object().name()); }
    void onTriggerExit(Collider& o) override { record("texit:" + o.object().name()); }

    std::vector<std::string> take() { return std::exchange(calls, {}); }
    size_t count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};

// One frame of exactly one fixed step.
inline void steps(World& w, int n = 1) {
    for (int i = 0; i < n; ++i) w.frame(0.02);
}

inline Object& makeObject(World& w, const std::string& name, Vec2 at) {
    Object& o = w.createObject(name);
    o.transform().setPosition(at);
    return o;
}

// Adds a component with its fields set before it wakes, as the scene loader does.
template <typename T, typename F>
T& add(Object& o, F&& setup) {
    auto c = std::make_unique<T>();
    setup(*c);
    return static_cast<T&>(o.addComponent(std::move(c)));
}

// A dynamic ball with a log.
inline Object& ball(World& w, const std::string& name, Vec2 at, float radius = 0.5f) {
    Object& o = makeObject(w, name, at);
    o.addComponent<Rigidbody>();
    add<CircleCollider>(o, [&](CircleCollider& c) { c.radius = radius; });
    o.addComponent<ContactLog>();
    return o;
}

// A box with no body: it gets a static holder.
inline Object& ground(World& w, const std::string& name, Vec2 at, Vec2 size = {10, 1}) {
    Object& o = makeObject(w, name, at);
    add<BoxCollider>(o, [&](BoxCollider& c) { c.size = size; });
    o.addComponent<ContactLog>();
    return o;
}

inline ContactLog& logOf(Object& o) { return *o.getComponent<ContactLog>(); }

// Steps until `done` holds, at most `limit` steps; false when it never did.
template <typename F>
bool stepUntil(World& w, F&& done, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        steps(w);
    }
    return done();
}

}  // namespace physics_test
