/*
 * Turns collider fields into Box2D fixtures and keeps the two in step. Enabling builds the
 * fixtures on the nearest Rigidbody's body, or on a static holder body when there is none;
 * disabling or destroying takes them away. rebuild() tears down the old fixtures, records the
 * pose, scale and fields in the built values, then lets the subclass's buildShapes() add its
 * shapes. Transform changes and syncFields() compare against those built values to decide whether
 * a rebuild is needed or a cheaper update will do.
 */
#include "engine/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/ConvexSplit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

struct Pose {
    Vec2 pos;
    float angle;  // radians
};

Pose worldPose(const Transform& t) {
    Vec3 p = t.position();
    return {{p.x, p.y}, t.rotation() * kDegToRad};
}

Vec2 rotate(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

// Where `mine` sits in the frame of `body` (no scale: Box2D bodies are rigid).
Pose relativePose(const Pose& mine, const Pose& body) {
    // The offset is turned back by the body's angle: with the body at (2,0) turned 90 degrees and
    // the collider at (2,3), the difference (0,3) becomes (3,0).
    return {rotate(mine.pos - body.pos, -body.angle), mine.angle - body.angle};
}

// Absorbs the rounding in recomputed poses, so a child carried along by its body does not count as
// moved within it.
bool near(float a, float b) { return std::fabs(a - b) < 1e-5f; }

// Null for a holder body, since rebuild() creates it without user data.
Rigidbody* bodyOwner(b2Body* body) { return reinterpret_cast<Rigidbody*>(body->GetUserData().pointer); }

}  // namespace

Rigidbody* Collider::findRigidbody() const { return object().getComponentInParent<Rigidbody>(); }

Object* Collider::findBodyObject() const {
    Rigidbody* rb = findRigidbody();
    return rb ? &rb->object() : nullptr;
}

// Compares with what the fixtures have, not with isTrigger, because syncFields() calls this after
// the field itself was changed.
void Collider::setTrigger(bool trigger) {
    isTrigger = trigger;
    if (builtTrigger_ == trigger) return;
    // The fixtures keep their contacts; the pass after the next step sees the
    // pair's kind change and reports the exit and the enter.
    for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
    builtTrigger_ = trigger;
}

// The centre of the box around all fixtures; while there are none (disabled, or no shape built) it
// falls back to the transformed offset.
Vec2 Collider::worldCenter() const {
    if (fixtures_.empty()) {
        Vec3 p = transform().transformPoint(Vec3(offset));
        return {p.x, p.y};
    }
    // b2AABB starts with unset bounds, so the first fixture's box has to seed the union.
    b2AABB box;
    for (size_t i = 0; i < fixtures_.size(); ++i) {
        b2AABB a;
        fixtures_[i]->GetShape()->ComputeAABB(&a, fixtures_[i]->GetBody()->GetTransform(), 0);
        if (i == 0) box = a;
        else box.Combine(a);
    }
    b2Vec2 c = box.GetCenter();
    return {c.x, c.y};
}

bool Collider::overlapPoint(Vec2 worldPoint) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(toB2(worldPoint))) return true;
    return false;
}

// ---------------------------------------------------------------- lifecycle

void Collider::awake() {
    world().physics().addCollider(*this);
    registered_ = true;
}

void Collider::onEnable() {
    // Must be set before rebuild(), which otherwise only tears down.
    inPhysics_ = true;
    rebuild();
}

void Collider::onDisable() { leavePhysics(); }

void Collider::leavePhysics() {
    inPhysics_ = false;
    destroyFixtures();
    destroyHolder();
}

// The fixtures carry a pointer to this collider, so they go before it does. registered_ keeps a
// collider that never woke from being removed from the physics.
void Collider::onDestroy() {
    inPhysics_ = false;
    destroyFixtures();
    destroyHolder();
    if (registered_) world().physics().removeCollider(*this);
    registered_ = false;
}

void Collider::onTransformSet() {
    if (!inPhysics_) return;
    if (placementChanged()) {
        rebuild();
        return;
    }
    // Only a holder is moved here: fixtures on a Rigidbody keep their place relative to its body.
    if (ownBody_) {
        Pose p = worldPose(transform());
        ownBody_->SetTransform(toB2(p.pos), p.angle);
    }
}

// True when something baked into the fixtures no longer holds: the scale, which body is nearest,
// or the pose relative to that body.
bool Collider::placementChanged() const {
    Vec3 s = transform().lossyScale();
    if (!near(s.x, builtScale_.x) || !near(s.y, builtScale_.y)) return true;
    // Built on the body of its own object, which is still there: that body is still the
    // nearest, and the collider sits at its origin however the object moves. A shot or a
    // hovering enemy moved every step needs no walk up its parents for that.
    if (!fixtures_.empty() && builtBodyObject_ == &object() && builtBody_ && !builtBody_->removed()) return false;
    const Rigidbody* rb = findRigidbody();
    if (rb != builtBody_) return true;
    // On the body's own object the relative pose is zero by definition; only a body further up can
    // see this collider shift.
    if (rb && &rb->object() != &object()) {
        Pose rel = relativePose(worldPose(transform()), worldPose(rb->transform()));
        if (!near(rel.pos.x, relPos_.x) || !near(rel.pos.y, relPos_.y) || !near(rel.angle, relAngle_)) return true;
    }
    return false;
}

// Shape and material are copied into the fixtures, so a change there rebuilds them. Trigger and
// layer can be changed on live fixtures, which keeps their contacts.
void Collider::syncFields() {
    if (!inPhysics_) return;
    if (shapeChanged() || offset != builtOffset_ || friction != builtFriction_ || bounciness != builtBounciness_ ||
        density != builtDensity_) {
        rebuild();
        return;
    }
    if (isTrigger != builtTrigger_) setTrigger(isTrigger);
    if (object().layer() != builtLayer_) {
        builtLayer_ = object().layer();
        for (b2Fixture* f : fixtures_) f->Refilter();
    }
}

// ---------------------------------------------------------------- fixtures

void Collider::rebuild() {
    destroyFixtures();
    if (!inPhysics_ || object().destroyed()) {
        destroyHolder();
        return;
    }
    Rigidbody* rb = findRigidbody();
    builtBody_ = rb;
    builtBodyObject_ = rb ? &rb->object() : nullptr;
    Pose mine = worldPose(transform());
    Pose bodyPose = mine;
    b2Body* body = nullptr;
    if (rb) {
        destroyHolder();
        if (!rb->body_) return;  // not awake yet: its awake attaches this collider
        body = rb->body_;
        bodyPose = worldPose(rb->transform());
    } else {
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = toB2(mine.pos);
            def.angle = mine.angle;
            ownBody_ = world().physics().box2d().CreateBody(&def);
        } else {
            ownBody_->SetTransform(toB2(mine.pos), mine.angle);
        }
        body = ownBody_;
    }
    Pose rel = relativePose(mine, bodyPose);
    // The built values are stored before buildShapes() because place() and radiusScale() read
    // them. Storing them even when no shape results also keeps a bad shape from being rebuilt, and
    // its error logged, every step.
    relPos_ = rel.pos;
    relAngle_ = rel.angle;
    Vec3 s = transform().lossyScale();
    builtScale_ = {s.x, s.y};
    builtOffset_ = offset;
    builtFriction_ = friction;
    builtBounciness_ = bounciness;
    builtDensity_ = density;
    builtTrigger_ = isTrigger;
    builtLayer_ = object().layer();
    rememberShape();
    ++world().physics().colliderBuilds_;
    buildShapes(*body);
    if (rb) rb->applyMass();
}

// The body is noted first, as its owner must recompute its mass once the fixtures are gone; that
// may not be the Rigidbody the collider joins next.
void Collider::destroyFixtures() {
    if (fixtures_.empty()) return;
    b2Body* body = fixtures_.front()->GetBody();
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    fixtures_.clear();
    if (Rigidbody* rb = bodyOwner(body)) rb->applyMass();
}

void Collider::destroyHolder() {
    if (!ownBody_) return;
    // DestroyBody frees the body's fixtures, so pointers kept here would dangle.
    if (!fixtures_.empty() && fixtures_.front()->GetBody() == ownBody_) fixtures_.clear();  // go with the body
    world().physics().box2d().DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

Vec2 Collider::placeScaled(Vec2 v) const { return relPos_ + rotate(v, relAngle_); }

// Scales, then turns, then shifts: (1,0) with scale (2,1), relative angle 90 degrees and relative
// position (0,3) goes to (2,0), (0,2) and finally (0,5).
Vec2 Collider::place(Vec2 local) const { return placeScaled({local.x * builtScale_.x, local.y * builtScale_.y}); }

// A circle cannot stretch, so the larger axis wins, and a mirrored one counts by its size: scale
// (-2,1) gives 2.
float Collider::radiusScale() const { return std::max(std::fabs(builtScale_.x), std::fabs(builtScale_.y)); }

// CreateFixture clones the shape, so callers may pass a local one and reuse it afterwards.
b2Fixture* Collider::addShape(b2Body& body, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = std::max(0.0f, density);
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2Fixture* f = body.CreateFixture(&def);
    fixtures_.push_back(f);
    return f;
}

bool Collider::addPolygon(b2Body& body, const std::vector<Vec2>& pts, float radius) {
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    // Box2D welds points closer than half a slop and cannot take a sliver;
    // it would quietly put a 2x2 box in its place.
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2& a = pts[i];
        const Vec2& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
        for (size_t j = i + 1; j < pts.size(); ++j)
            if (Vec2::distance(pts[i], pts[j]) < b2_linearSlop) return false;
    }
    // The sum is signed and twice the area; a mirrored scale makes it negative, hence fabs.
    if (std::fabs(area) * 0.5f < b2_linearSlop * b2_linearSlop) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < pts.size(); ++i) v[i] = toB2(pts[i]);
    b2PolygonShape shape;
    shape.Set(v, static_cast<int32>(pts.size()));
    // A negative radius means keeping Box2D's default skin.
    if (radius >= 0) shape.m_radius = radius;
    addShape(body, shape);
    return true;
}

void Collider::reportShapeError(const std::string& what) const {
    log::errorf("{} en '{}': {}; no shape built", typeName(), object().path(), what);
}

// ---------------------------------------------------------------- shapes

void CircleCollider::buildShapes(b2Body& body) {
    float r = radius * radiusScale();
    // Written as a negation so that NaN is refused too.
    if (!(r > 0)) {
        reportShapeError("the radius must be above zero");
        return;
    }
    b2CircleShape c;
    c.m_p = toB2(place(offset));
    c.m_radius = r;
    addShape(body, c);
}

void BoxCollider::buildShapes(b2Body& body) {
    // Each corner is placed on its own, so non-uniform and mirrored scales need no special case.
    Vec2 h = size * 0.5f;
    std::vector<Vec2> corners{place(offset + Vec2{-h.x, -h.y}), place(offset + Vec2{h.x, -h.y}),
                              place(offset + Vec2{h.x, h.y}), place(offset + Vec2{-h.x, h.y})};
    float r = edgeRadius > 0 ? edgeRadius * radiusScale() : -1;
    if (!addPolygon(body, corners, r)) reportShapeError("the size must be above zero");
}

void CapsuleCollider::buildShapes(b2Body& body) {
    // Worked out in scaled units: a circle cannot take a non-uniform scale.
    Vec2 s = scale();
    float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    bool vertical = direction == 0;
    float r = (vertical ? w : h) * 0.5f;
    // Distance from the centre to each end circle. Size (0.5,1), vertical, at scale (1,2) gives w
    // 0.5 and h 2, so r is 0.25 and half 0.75. A capsule wider than its length clamps to 0.
    float half = std::max(0.0f, (vertical ? h : w) * 0.5f - r);
    if (!(r > 0)) {
        reportShapeError("the size must be above zero");
        return;
    }
    Vec2 c{offset.x * s.x, offset.y * s.y};
    Vec2 axis = vertical ? Vec2{0, half} : Vec2{half, 0};
    Vec2 across = vertical ? Vec2{r, 0} : Vec2{0, r};
    // With the ends this close the box would be degenerate, so a single circle stands for the
    // whole capsule.
    if (half > b2_linearSlop) {
        std::vector<Vec2> box{placeScaled(c - axis - across), placeScaled(c - axis + across),
                              placeScaled(c + axis + across), placeScaled(c + axis - across)};
        addPolygon(body, box);
    }
    b2CircleShape end;
    end.m_radius = r;
    end.m_p = toB2(placeScaled(c - axis));
    addShape(body, end);
    if (half > b2_linearSlop) {
        end.m_p = toB2(placeScaled(c + axis));
        addShape(body, end);
    }
}

void PolygonCollider::buildShapes(b2Body& body) {
    std::vector<Vec2> placed;
    placed.reserve(points.size());
    // Placed before splitting, so convexity and size are judged on the scaled outline that Box2D
    // will get.
    for (Vec2 p : points) placed.push_back(place(p + offset));
    auto split = physics::splitConvex(std::move(placed), b2_maxPolygonVertices);
    if (!split.error.empty()) {
        reportShapeError("the outline " + split.error);
        return;
    }
    // Pieces too small for Box2D are skipped quietly; it is an error only when none is left.
    size_t built = 0;
    for (auto& piece : split.pieces)
        if (addPolygon(body, piece)) ++built;
    if (built == 0) reportShapeError("the outline is too small");
}

PJ_REGISTER_COMPONENT(CircleCollider)
PJ_REGISTER_COMPONENT(BoxCollider)
PJ_REGISTER_COMPONENT(CapsuleCollider)
PJ_REGISTER_COMPONENT(PolygonCollider)

}  // namespace eng
