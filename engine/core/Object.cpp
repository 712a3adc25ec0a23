#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace eng {

void throwMissing(const char* what) {
    throw MissingReference(std::string("missing reference (") + what + ")");
}

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->transform_.parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (destroyRequested_ || world_->building()) return;
    bool nowActive = activeInHierarchy();
    if (wasActive == nowActive) return;
    if (nowActive) world_->activateTree(*this);
    else world_->deactivateTree(*this);
}

std::string Object::path() const {
    // Built root first in one string: prepending level by level costs the square of the depth.
    std::vector<const Object*> chain;
    for (const Object* o = this; o; o = o->transform_.parent_) chain.push_back(o);
    std::string p;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) p += '/';
        p += (*it)->name_;
    }
    return p;
}

Component& Object::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    callbacks_ |= c->callbacks_;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (!world_->building() && awoken_ && activeInHierarchy() && !destroyRequested_) {
        world_->guarded(ref, "awake", [&] { ref.awoken_ = true; ref.awake(); });
        if (ref.enabled_ && !ref.removed_) world_->enableComponent(ref);
    }
    return ref;
}

bool Object::isRemoved(const Component& c) { return c.removed_; }

}  // namespace eng
