/*
 * Stores only local position, rotation and scale, and works out the world forms by walking up the
 * parents at each read, so there is no cached pose to refresh when an ancestor moves. World-space
 * setters convert their value through the parent first. Setters and reparenting end in
 * notifyChanged, which tells listening components on this object and then on its whole subtree.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
namespace {
Vec2 rotate(Vec2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::parent() const { return parent_ ? &parent_->transform() : nullptr; }

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 s = lossyScale();
    Vec2 r = rotate({local.x * s.x, local.y * s.y}, rotation());
    Vec3 p = position();
    return {p.x + r.x, p.y + r.y, p.z + local.z * s.z};
}

// Undoes transformPoint in reverse order: offset, turn back, divide by scale. With this transform
// at (10, 0), turned 90 degrees and scaled by 2, world (10, 4) gives offset (0, 4), then (4, 0),
// then local (2, 0). An axis of zero scale gives 0 instead of infinity.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 p = position();
    Vec3 s = lossyScale();
    Vec2 r = rotate({world.x - p.x, world.y - p.y}, -rotation());
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
    return {div(r.x, s.x), div(r.y, s.y), div(world.z - p.z, s.z)};
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transform().transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->transform().inverseTransformPoint(p) : p;
    notifyChanged();
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    notifyChanged();
}

float Transform::rotation() const {
    return parent_ ? parent_->transform().rotation() + localRotation_ : localRotation_;
}

// Under a parent at 30 degrees, asking for 90 stores 60. Angles are not wrapped, so sums may pass
// 360.
void Transform::setRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->transform().rotation() : degrees;
    notifyChanged();
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    notifyChanged();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    notifyChanged();
}

// Multiplied axis by axis up the chain, without regard to rotations in between.
Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->transform().lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::setParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so an object cannot become its own parent either.
    for (Object* p = parent; p; p = p->transform().parent_)
        if (p == owner_) return;  // refusing a cycle keeps the tree a tree
    // The world pose must be read before relinking, since afterwards it would derive from the new
    // parent.
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->transform().children_;
        std::erase(sib, owner_);
    }
    parent_ = parent;
    if (parent_) parent_->transform().children_.push_back(owner_);
    // Children go with their parent: one placed under an object on its way out goes too.
    if (parent_ && parent_->destroyed() && !owner_->destroyed()) owner_->world().destroy(*owner_);
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->transform().lossyScale() : Vec3{1, 1, 1};
        // Under a zero-scaled parent the world scale is kept as the local one; otherwise world 3
        // under parent 2 becomes 1.5.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        localRotation_ = parent_ ? wr - parent_->transform().rotation() : wr;
        localPosition_ = parent_ ? parent_->transform().inverseTransformPoint(wp) : wp;
    }
    notifyChanged();
}

// Takes the first live child matching each name and never backtracks to a sibling of the same
// name. Inactive children count, and an empty path gives null.
Object* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        Object* next = nullptr;
        for (Object* c : at->children_)
            if (!c->destroyed() && c->name() == head) { next = c; break; }
        if (!next) return nullptr;
        if (path.empty()) return next;
        at = &next->transform();
    }
    return nullptr;
}

// Needs a parent, which setPoseFromPhysics checks before calling. It skips notifyChanged, so
// listeners do not hear of a solved pose.
void Transform::setPoseUnderParent(Vec3 worldPosition, float worldRotation) {
    localPosition_ = parent_->transform().inverseTransformPoint(worldPosition);
    localRotation_ = worldRotation - parent_->transform().rotation();
}

void Transform::notifyChanged() {
    // Only bodies and colliders listen as a rule; the sprites of a look animated every
    // frame, and its children, are passed by without a call.
    if (owner_->callbacks() & callback::TransformSet) {
        const auto& cs = owner_->components();
        for (size_t i = 0; i < cs.size(); ++i)
            if (owner_->componentCallbacks(i) & callback::TransformSet) cs[i]->onTransformSet();
    }
    // Children are visited even when nothing here listens, because their world poses have changed
    // too.
    for (Object* ch : children_) ch->transform().notifyChanged();
}

}  // namespace eng
