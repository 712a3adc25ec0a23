#pragma once
#include <string>
#include <string_view>
#include <type_traits>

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
    // Its order among the components of the world's objects made before it (after
    // its object's serial): what the world's indexes sort by.
    uint64_t sequence() const { return seq_; }

    // Which of the eng::callback list its class overrides; all of them unless
    // whoever made it knew the class (addComponent<T>, the type registry).
    unsigned overriddenCallbacks() const { return callbacks_; }
    void setOverriddenCallbacks(unsigned mask);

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
    unsigned callbacks_ = callback::All;
    uint64_t seq_ = 0;  // its place in the world's indexes, after its object's serial
    void* typeBucket_ = nullptr;  // the world's index entry for its class, where it was filed
public:
    // What a system makes of this component's class, kept here by that system
    // (the UI's roles) so that a pass over many components looks nothing up.
    mutable unsigned systemRoles = kRolesUnknown;
    static constexpr unsigned kRolesUnknown = ~0u;
};

// A class keeps a default when &T::f still names Component's own member. An
// override out of reach (private) counts as an override.
#define PJ_KEEPS_DEFAULT(T, f) \
    requires { requires std::is_same_v<decltype(&T::f), decltype(&Component::f)>; }

template <typename T>
constexpr unsigned overriddenCallbacks() {
    unsigned m = 0;
    if constexpr (!PJ_KEEPS_DEFAULT(T, fixedUpdate)) m |= callback::FixedUpdate;
    if constexpr (!PJ_KEEPS_DEFAULT(T, update)) m |= callback::Update;
    if constexpr (!PJ_KEEPS_DEFAULT(T, lateUpdate)) m |= callback::LateUpdate;
    if constexpr (!PJ_KEEPS_DEFAULT(T, onCollisionEnter)) m |= callback::CollisionEnter;
    if constexpr (!PJ_KEEPS_DEFAULT(T, onCollisionStay)) m |= callback::CollisionStay;
    if constexpr (!PJ_KEEPS_DEFAULT(T, onCollisionExit)) m |= callback::CollisionExit;
    if constexpr (!PJ_KEEPS_DEFAULT(T, onTriggerEnter)) m |= callback::TriggerEnter;
    if constexpr (!PJ_KEEPS_DEFAULT(T, onTriggerStay)) m |= callback::TriggerStay;
    if constexpr (!PJ_KEEPS_DEFAULT(T, onTriggerExit)) m |= callback::TriggerExit;
    if constexpr (!PJ_KEEPS_DEFAULT(T, onTransformSet)) m |= callback::TransformSet;
    return m;
}

#undef PJ_KEEPS_DEFAULT

}  // namespace eng
