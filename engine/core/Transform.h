#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Object;

// Position, rotation about z (degrees) and scale, local to the parent, with
// world forms derived on demand. Setting a position moves a body at once.
class Transform : public Trackable {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Object& object() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec3 lossyScale() const;
    void translate(Vec3 delta) { setPosition(position() + delta); }

    // Maps between this transform's local space and world space.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    void setParent(Object* parent, bool worldPositionStays = true);
    const std::vector<Object*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // "A/B/C" below this transform; null when absent.
    Object* find(std::string_view path) const;

    // Used by the physics step to write back solved poses without moving the body again.
    void setPoseFromPhysics(Vec3 worldPosition, float worldRotation) {
        if (parent_) return setPoseUnderParent(worldPosition, worldRotation);
        localPosition_ = worldPosition;
        localRotation_ = worldRotation;
    }
    bool hasParent() const { return parent_ != nullptr; }

private:
    friend class Object;
    friend class World;
    void notifyChanged();
    void setPoseUnderParent(Vec3 worldPosition, float worldRotation);

    // The parent and the pose first: the physics step reads and writes them
    // for every body, next to the object's other hot fields.
    Object* owner_;
    Object* parent_ = nullptr;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::vector<Object*> children_;
};

}  // namespace eng
