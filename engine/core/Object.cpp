/*
 * Keeps an object's component list, its callback masks and the world's indexes in step as
 * components are attached, change their mask or are dropped. Each mask has the same index as its
 * component, so the two must change together. Changes of the effective active state are handed to
 * the world, which acts on the whole tree.
 */
#include "engine/core/Object.h"

#include <vector>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace eng {

void throwMissing(const char* what) {
    throw MissingReference(std::string("missing reference (") + what + ")");
}

Object::Object(World& world, std::string name) : world_(&world), transform_(*this), name_(std::move(name)) {}

// Components go first, before the object's own parts they may look at.
Object::~Object() { components_.clear(); }

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (destroyRequested_ || world_->building()) return;
    bool nowActive = activeInHierarchy();
    // Under an inactive ancestor the effective state is false both before and after, so the world
    // is not told.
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

// The component is linked to its object, listed, indexed and given its mask before awake() runs,
// so awake() can already find it through getComponent.
Component& Object::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    if (c->callbacks_ & (callback::FixedUpdate | callback::Update | callback::LateUpdate)) world_->objectsChanged();
    callbacks_ |= c->callbacks_;
    world_->callbacksSeen_ |= c->callbacks_;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->indexComponent(ref);
    setMask(components_.size() - 1, ref.callbacks_);
    if (!world_->building() && awoken_ && activeInHierarchy() && !destroyRequested_) {
        world_->guarded(ref, "awake", [&] { ref.awoken_ = true; ref.awake(); });
        // Tested after awake(), which may have disabled or removed the component.
        if (ref.enabled_ && !ref.removed_) world_->enableComponent(ref);
    }
    return ref;
}

bool Object::isRemoved(const Component& c) { return c.removed_; }

void Object::setTag(std::string t) {
    if (t == tag_) return;
    std::string previous = std::exchange(tag_, std::move(t));
    if (serial_) world_->retag(*this, previous);
}

void Object::dropRemovedComponents() {
    // Unindexing comes before the erase, which destroys the component that the call needs.
    for (auto& c : components_)
        if (c->removed_) world_->unindexComponent(*c);
    if (std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->removed_; }) == 0) return;
    world_->objectsChanged();
    // Erasing shifts later components down, so the masks are rewritten from index 0. Clearing
    // moreMasks_ first lets setMask append to it in order again.
    moreMasks_.clear();
    for (size_t i = 0; i < components_.size(); ++i) setMask(i, components_[i]->callbacks_);
}

void Object::noteCallbacks(const Component& c) {
    world_->objectsChanged();
    callbacks_ |= c.callbacks_;
    world_->callbacksSeen_ |= c.callbacks_;
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == &c) setMask(i, c.callbacks_);
}

// Masks are set in order: a new last one, or one already there.
void Object::setMask(size_t i, unsigned mask) {
    // With 8 inline slots, index 9 goes to moreMasks_[1]; skipping an index would append the mask
    // at the wrong place.
    auto m = static_cast<uint16_t>(mask);
    if (i < kInlineMasks) inlineMasks_[i] = m;
    else if (i - kInlineMasks < moreMasks_.size()) moreMasks_[i - kInlineMasks] = m;
    else moreMasks_.push_back(m);
}

}  // namespace eng
