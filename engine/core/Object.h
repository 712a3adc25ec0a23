#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace eng {

class Component;
class World;

// Callbacks that the loop and the contact dispatch call only on components
// whose class overrides them: the defaults do nothing, and skipping them
// spares a pass over every component of every object each step.
namespace callback {
enum : unsigned {
    FixedUpdate = 1u << 0,
    Update = 1u << 1,
    LateUpdate = 1u << 2,
    CollisionEnter = 1u << 3,
    CollisionStay = 1u << 4,
    CollisionExit = 1u << 5,
    TriggerEnter = 1u << 6,
    TriggerStay = 1u << 7,
    TriggerExit = 1u << 8,
    TransformSet = 1u << 9,  // a transform change tells only the components that listen
    All = (1u << 10) - 1,
};
static_assert(All <= 0xffff, "component masks are kept in 16 bits");
}  // namespace callback

// The callbacks of the list above that T overrides (defined with Component).
template <typename T>
constexpr unsigned overriddenCallbacks();

class Object : public Trackable {
public:
    Object(World& world, std::string name);
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const {
        // Most objects are active roots or sit under a short chain of them.
        for (const Object* o = this; o; o = o->transform_.parent_)
            if (!o->activeSelf_) return false;
        return true;
    }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    // Removal requested: no more steps or contacts; freed at the end of the frame.
    bool destroyed() const { return destroyRequested_; }
    bool persistent() const { return persistent_; }
    uint64_t serial() const { return serial_; }
    // "Parent/Child" path from the scene root, for log lines.
    std::string path() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Where the world's UI last laid it out, kept here by the UI (which checks that
    // the place is still this object's) so that finding it looks nothing up.
    mutable int uiNode = -1;

    template <typename T, typename... A>
    T& addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        c->setOverriddenCallbacks(overriddenCallbacks<T>());
        attach(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }

    // The callbacks some component of this object overrides (see eng::callback).
    unsigned callbacks() const { return callbacks_; }
    // Those of the i-th component, kept beside the list: the loop and the
    // contact dispatch skip the components that do not listen without
    // reading each one.
    unsigned componentCallbacks(size_t i) const {
        return i < kInlineMasks ? inlineMasks_[i] : moreMasks_[i - kInlineMasks];
    }

    template <typename T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isRemoved(*c)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isRemoved(*c)) out.push_back(t);
        return out;
    }
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) {
        if (includeInactive || activeInHierarchy())
            if (auto* t = getComponent<T>()) return t;
        for (Object* ch : transform_.children())
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (includeInactive || activeInHierarchy())
            for (auto* t : getComponents<T>()) out.push_back(t);
        for (Object* ch : transform_.children()) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* getComponentInParent() {
        for (Object* o = this; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    Component& attach(std::unique_ptr<Component> c);
    void dropRemovedComponents();
    void noteCallbacks(const Component& c);
    void setMask(size_t i, unsigned mask);
    static bool isRemoved(const Component& c);

    // What the loop and the contact dispatch read of every object each step
    // comes first, to share as few cache lines as can be.
    World* world_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool flushing_ = false;  // its removal callbacks ran in the current flush pass
    bool persistent_ = false;
    bool awoken_ = false;
    unsigned callbacks_ = 0;  // never narrowed when a component goes: a skip is only ever an optimisation
    std::vector<std::unique_ptr<Component>> components_;
    // The components' callback masks, in the same order: the first few inline
    // (read with the object's other hot fields), the rest in moreMasks_.
    static constexpr size_t kInlineMasks = 8;
    uint16_t inlineMasks_[kInlineMasks] = {};
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    uint64_t serial_ = 0;
    std::vector<uint16_t> moreMasks_;
};

}  // namespace eng
