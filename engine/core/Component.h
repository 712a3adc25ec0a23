#pragma once
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class Collider;
struct Collision;
class World;
struct Time;

using RoutineId = uint64_t;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    Object& object() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    World& world() const { return object_->world(); }
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && !removed_ && object_->activeInHierarchy(); }
    bool removed() const { return removed_; }

    // The registered class name ("Player", "Rigidbody"); the C++ name when unregistered.
    std::string_view typeName() const;

    template <typename T>
    T* getComponent() const { return object_->getComponent<T>(); }

    RoutineId startRoutine(Routine routine, std::string kind = {});
    void stopRoutine(RoutineId id);
    void stopRoutines(std::string_view kind);
    void stopAllRoutines();
    size_t runningRoutines(std::string_view kind = {}) const;

    // Callbacks, called by the world in the documented order.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    // A particle of a ParticleSystem on this object with `collide` set touched
    // a collider of `other` (once per particle, which dies of it).
    virtual void onParticleCollision(Object& other) {}
    // The object's transform was set directly (bodies follow at once).
    virtual void onTransformSet() {}

private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;     // onEnable ran, onDisable not yet
    bool started_ = false;
    bool removed_ = false;
};

}  // namespace eng
