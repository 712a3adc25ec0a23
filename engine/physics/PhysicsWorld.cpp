#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/JsonQuote.h"

namespace eng {
namespace {

constexpr int kLayers = 32;
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Added around each fixture's box in the own trigger pass, well above b2TestOverlap's tolerance.
constexpr float kSweepMargin = 1e-3f;

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
Rigidbody* bodyOwner(b2Body* b) { return reinterpret_cast<Rigidbody*>(b->GetUserData().pointer); }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
uint32_t layerBit(int layer) { return layer >= 0 && layer < kLayers ? 1u << layer : 0u; }

static_assert(b2_maxManifoldPoints <= static_cast<int>(ContactPoints::kMax));

// What a solid contact looked like, seen from the pair's first collider (a).
struct ContactData {
    Vec2 normal;          // from a towards b
    Vec2 points[b2_maxManifoldPoints];
    int pointCount = 0;
    Vec2 relativeVelocity;  // b's velocity relative to a at the contact
};

using PairKey = std::pair<uint64_t, uint64_t>;

// A pair touching after a step, with handles carried over from step to step.
struct Pair {
    PairKey key;
    Ref<Collider> a, b;
    bool trigger = false;
    ContactData data;
};

// A pair as a step finds it, colliders as plain pointers (nothing runs
// meanwhile). A Box2D pair keeps its contact, read only if the pair is kept.
struct Found {
    PairKey key;
    Collider* first;
    Collider* second;
    b2Contact* contact;  // null: the data is the found one at `data` (none when -1, for triggers)
    int32_t data;
    bool trigger;
};

struct Begun {
    PairKey key;
    ContactData data;
};

struct ContactEvent {
    enum Kind { Enter, Stay, Exit } kind;
    bool trigger;
    Ref<Collider> a, b;
    ContactData data;
};

template <typename F>
struct QueryFn : b2QueryCallback {
    explicit QueryFn(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    F fn;
};

template <typename F>
void queryAABB(const b2World& w, const b2AABB& box, F&& f) {
    QueryFn<std::decay_t<F>> q(std::forward<F>(f));
    w.QueryAABB(&q, box);
}

const char* callbackName(bool trigger, int kind) {
    static const char* names[2][3] = {{"onCollisionEnter", "onCollisionStay", "onCollisionExit"},
                                      {"onTriggerEnter", "onTriggerStay", "onTriggerExit"}};
    return names[trigger ? 1 : 0][kind];
}
unsigned callbackBit(bool trigger, int kind) {
    static const unsigned bits[2][3] = {
        {callback::CollisionEnter, callback::CollisionStay, callback::CollisionExit},
        {callback::TriggerEnter, callback::TriggerStay, callback::TriggerExit}};
    return bits[trigger ? 1 : 0][kind];
}
}  // namespace

struct PhysicsWorld::Impl {
    struct Listener : b2ContactListener {
        Impl* m = nullptr;
        // Only copies: nothing game-side runs inside a Box2D step. The enter
        // keeps the velocities from before the solver separated the pair.
        void BeginContact(b2Contact* c) override {
            if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) return;
            Collider* a = colliderOf(c->GetFixtureA());
            Collider* b = colliderOf(c->GetFixtureB());
            if (!a || !b) return;
            m->begun.push_back({orderedKey(a, b), contactData(c)});
        }
    };
    struct Filter : b2ContactFilter {
        Impl* m = nullptr;
        bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
            Collider* a = colliderOf(fa);
            Collider* b = colliderOf(fb);
            if (!a || !b) return true;
            return m->layersCollide(a->object().layer(), b->object().layer());
        }
    };

    explicit Impl(World& w) : world(w), box2d(b2Vec2(0.0f, -9.81f)) {
        listener.m = this;
        filter.m = this;
        box2d.SetContactListener(&listener);
        box2d.SetContactFilter(&filter);
        box2d.SetAllowSleeping(false);
        std::fill(std::begin(collides), std::end(collides), 0xffffffffu);
    }

    static PairKey orderedKey(const Collider* a, const Collider* b) {
        return a->id_ < b->id_ ? PairKey{a->id_, b->id_} : PairKey{b->id_, a->id_};
    }

    // Normal and relative velocity turned to the pair's order (lower id first).
    static ContactData contactData(b2Contact* c) {
        ContactData d;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        d.pointCount = c->GetManifold()->pointCount;
        d.normal = fromB2(wm.normal);
        b2Vec2 at(0, 0);
        for (int i = 0; i < d.pointCount; ++i) {
            d.points[i] = fromB2(wm.points[i]);
            at += wm.points[i];
        }
        b2Body* ba = c->GetFixtureA()->GetBody();
        b2Body* bb = c->GetFixtureB()->GetBody();
        if (d.pointCount > 0) at *= 1.0f / static_cast<float>(d.pointCount);
        else at = ba->GetWorldCenter();
        d.relativeVelocity = fromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
        if (colliderOf(c->GetFixtureA())->id_ > colliderOf(c->GetFixtureB())->id_) {
            d.normal = -d.normal;
            d.relativeVelocity = -d.relativeVelocity;
        }
        return d;
    }

    bool layersCollide(int a, int b) const {
        if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return true;
        return (collides[a] & layerBit(b)) != 0;
    }

    // A collider that takes part in contacts and queries now.
    static bool reports(const Collider& c) {
        return c.inPhysics_ && !c.removed() && !c.object().destroyed() && c.isActiveAndEnabled();
    }

    void addPair(Collider* a, Collider* b, bool trigger, const ContactData* d) {
        if (a->id_ > b->id_) std::swap(a, b);
        int32_t at = -1;
        if (d) {
            at = static_cast<int32_t>(foundData.size());
            foundData.push_back(*d);
        }
        found.push_back(Found{{a->id_, b->id_}, a, b, nullptr, at, trigger});
    }

    void collectBox2dPairs() {
        for (b2Contact* c = box2d.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching() || !c->IsEnabled()) continue;
            Collider* a = colliderOf(c->GetFixtureA());
            Collider* b = colliderOf(c->GetFixtureB());
            if (!a || !b || a == b || !reports(*a) || !reports(*b)) continue;
            bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
            if (a->id_ > b->id_) std::swap(a, b);
            found.push_back(Found{{a->id_, b->id_}, a, b, trigger ? nullptr : c, -1, trigger});
        }
    }

    // On in Box2D, or a trigger resting out of its tree.
    static bool inPhysics(b2Body* b) {
        if (b->IsEnabled()) return true;
        const Rigidbody* rb = bodyOwner(b);
        return rb && rb->resting_;
    }

    // Box2D's tree is shaped for its own moving bodies: a kinematic body moved by its
    // transform (a shot) pays a removal, an insertion and a pair query in it nearly every
    // step, and a hovering one deepens it for all the others. When such a body is a
    // trigger of circles at rest, with nothing for Box2D to move or solve, it leaves the
    // tree (its Box2D body is turned off) and what it touches is found here instead: Box2D
    // pairs it only with dynamic bodies, as a sensor, and tests them where they stand
    // before the step; the own trigger pass and the queries below take it as before.
    // Box2D leaves a contact whose bodies are both asleep as it was: no body rests out of
    // the tree while a dynamic one sleeps (none does: sleeping is off).
    static bool canRest(const Rigidbody& rb) {
        const b2Body* b = rb.body_;
        if (!rb.bodyEnabled() || rb.bullet || rb.hasMove_ || b->GetType() != b2_kinematicBody) return false;
        const b2Vec2 v = b->GetLinearVelocity();
        if (v.x != 0 || v.y != 0 || b->GetAngularVelocity() != 0 || b->GetJointList()) return false;
        const b2Fixture* f = b->GetFixtureList();
        if (!f) return false;
        for (; f; f = f->GetNext())
            if (!f->IsSensor() || f->GetShape()->GetType() != b2Shape::e_circle) return false;
        return true;
    }

    void settleResting() {
        bool dynamicAsleep = false;
        for (Rigidbody* rb : bodies)
            if (b2Body* b = rb->body_; b && b->GetType() == b2_dynamicBody && b->IsEnabled() && !b->IsAwake()) {
                dynamicAsleep = true;
                break;
            }
        resting.clear();
        for (Rigidbody* rb : bodies) {
            b2Body* b = rb->body_;
            if (!b) continue;
            const bool rest = !dynamicAsleep && canRest(*rb);
            if (rest != rb->resting_) {
                rb->resting_ = rest;
                b->SetEnabled(!rest);
            }
            if (rest) resting.push_back(rb);
        }
    }

    // The resting triggers' sensor pairs with dynamic bodies, as Box2D would find them
    // in this step: tested where both stand before it, the other shape first (Box2D's
    // order for a circle against any shape; two circles test alike either way round).
    void findRestingPairs() {
        restingShapes.clear();
        for (Rigidbody* rb : resting)
            for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
                Collider* c = colliderOf(f);
                if (!c || !reports(*c)) continue;
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, rb->body_->GetTransform(), 0);
                box.lowerBound -= b2Vec2(kSweepMargin, kSweepMargin);
                box.upperBound += b2Vec2(kSweepMargin, kSweepMargin);
                restingShapes.push_back({box, f, c});
            }
        if (restingShapes.empty()) return;
        for (Rigidbody* rb : bodies) {
            b2Body* b = rb->body_;
            if (!b || b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                Collider* a = colliderOf(f);
                if (!a || !reports(*a)) continue;
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                    b2AABB box;
                    f->GetShape()->ComputeAABB(&box, b->GetTransform(), child);
                    for (const RestingShape& r : restingShapes) {
                        if (!b2TestOverlap(box, r.box) || a == r.collider) continue;
                        if (!layersCollide(a->object().layer(), r.collider->object().layer())) continue;
                        if (b2TestOverlap(f->GetShape(), child, r.fixture->GetShape(), 0, b->GetTransform(),
                                          r.fixture->GetBody()->GetTransform()))
                            addPair(a, r.collider, true, nullptr);
                    }
                }
            }
        }
    }

    // Box2D's tree query, and the resting triggers on top (on their own boxes, as wide as
    // Box2D's fat ones).
    template <typename F>
    void query(const b2AABB& box, F&& f) const {
        bool more = true;
        queryAABB(box2d, box, [&](b2Fixture* x) { return more = f(x); });
        for (size_t i = 0; more && i < resting.size(); ++i) {
            const Rigidbody* rb = resting[i];
            if (!rb->resting_ || !rb->body_) continue;
            for (b2Fixture* x = rb->body_->GetFixtureList(); more && x; x = x->GetNext()) {
                b2AABB own;
                x->GetShape()->ComputeAABB(&own, rb->body_->GetTransform(), 0);
                own.lowerBound -= b2Vec2(b2_aabbExtension, b2_aabbExtension);
                own.upperBound += b2Vec2(b2_aabbExtension, b2_aabbExtension);
                if (b2TestOverlap(own, box)) more = f(x);
            }
        }
    }

    // Before the step, while the collider is at hand: whether it takes part in the
    // own trigger pass below. Nothing game-side runs until the pass, so it still holds then.
    void noteForSweep(Collider* c) {
        if (c->fixtures_.empty() || !reports(*c)) return;
        b2Body* body = c->fixtures_.front()->GetBody();
        if (body->GetType() == b2_dynamicBody || !inPhysics(body)) return;
        sweepHasTrigger = sweepHasTrigger || c->isTrigger;
        const bool holder = bodyOwner(body) == nullptr;
        for (b2Fixture* f : c->fixtures_)
            sweepList.push_back({{}, f, c, body, c->object().layer(), static_cast<uint32_t>(sweepList.size()),
                                 c->isTrigger, holder});
    }

    // Box2D never pairs two bodies that are not dynamic, not even for sensors;
    // triggers there are found here. Querying Box2D's tree once per trigger
    // costs more than the rest of the step once hovering enemies and their
    // shots are about (the tree is shaped for Box2D's own moving bodies, and
    // the walls and the fall limit span it): the fixtures that take part are
    // swept along x instead, on their boxes as Box2D last placed them.
    void collectOwnTriggerPairs() {
        const bool anyTrigger = sweepHasTrigger;
        sweepHasTrigger = false;
        if (!anyTrigger) {
            sweepList.clear();
            return;
        }
        // Box2D's box of each fixture holds it where it stands now (and where it came
        // from in this step); the margin keeps shapes that touch within b2TestOverlap's
        // tolerance among the candidates.
        for (SweepEntry& e : sweepList) {
            // A resting body has no box in Box2D's tree: its shape, which the step left where it was.
            if (e.body->IsEnabled()) e.box = e.fixture->GetAABB(0);
            else e.fixture->GetShape()->ComputeAABB(&e.box, e.body->GetTransform(), 0);
            e.box.lowerBound -= b2Vec2(kSweepMargin, kSweepMargin);
            e.box.upperBound += b2Vec2(kSweepMargin, kSweepMargin);
        }
        sortSweepList();
        for (size_t i = 0; i < sweepList.size(); ++i) {
            const SweepEntry& x = sweepList[i];
            for (size_t j = i + 1; j < sweepList.size(); ++j) {
                const SweepEntry& y = sweepList[j];
                if (y.box.lowerBound.x > x.box.upperBound.x) break;
                if (!x.trigger && !y.trigger) continue;
                if (y.box.lowerBound.y > x.box.upperBound.y || x.box.lowerBound.y > y.box.upperBound.y) continue;
                if (x.body == y.body || x.collider == y.collider) continue;
                if (x.holder && y.holder) continue;  // two holders: no body on either side
                if (!layersCollide(x.layer, y.layer)) continue;
                if (b2TestOverlap(x.fixture->GetShape(), 0, y.fixture->GetShape(), 0, x.body->GetTransform(),
                                  y.body->GetTransform()))
                    addPair(x.collider, y.collider, true, nullptr);
            }
        }
        sweepList.clear();
    }

    // Equal edges keep wake order, so a step that finds the same pairs finds them in the same
    // order. Between two steps the same fixtures barely move along x: laid out in the last
    // step's order, the list is nearly sorted, and an insertion sort puts it right in one pass.
    void sortSweepList() {
        auto before = [](const SweepEntry& x, const SweepEntry& y) {
            return x.box.lowerBound.x != y.box.lowerBound.x ? x.box.lowerBound.x < y.box.lowerBound.x
                                                            : x.index < y.index;
        };
        const size_t n = sweepList.size();
        bool same = n == sweepLastFixtures.size();
        for (size_t i = 0; same && i < n; ++i) same = sweepList[i].fixture == sweepLastFixtures[i];
        if (same) {
            sweepScratch.clear();
            for (uint32_t k : sweepLastOrder) sweepScratch.push_back(sweepList[k]);
            sweepList.swap(sweepScratch);
            for (size_t i = 1; i < n; ++i) {
                SweepEntry e = sweepList[i];
                size_t j = i;
                for (; j > 0 && before(e, sweepList[j - 1]); --j) sweepList[j] = sweepList[j - 1];
                sweepList[j] = e;
            }
        } else {
            std::sort(sweepList.begin(), sweepList.end(), before);
        }
        // The next step's list is built in wake order; index is the place there.
        sweepLastFixtures.resize(n);
        sweepLastOrder.resize(n);
        for (size_t i = 0; i < n; ++i) {
            sweepLastFixtures[sweepList[i].index] = sweepList[i].fixture;
            sweepLastOrder[i] = sweepList[i].index;
        }
    }

    struct SweepHit {
        b2Fixture* fixture;
        float fraction;
        Vec2 point, normal;
        bool atStart = false;  // overlapping where the cast starts
    };

    // Casts `shape`, placed by `start`, along `translation`, and calls
    // hit(SweepHit) for each fixture that `accept` lets through and the shape
    // touches on the way: the first touch of each, at fraction 0 (normal
    // against the cast) when it overlaps at the start.
    template <typename Accept, typename Hit>
    void sweep(const b2Shape& shape, const b2Transform& start, b2Vec2 translation, Accept&& accept, Hit&& hit) const {
        b2Transform end = start;
        end.p += translation;
        b2AABB box, at;
        shape.ComputeAABB(&box, start, 0);
        shape.ComputeAABB(&at, end, 0);
        box.Combine(at);
        Vec2 back = -fromB2(translation).normalized();
        query(box, [&](b2Fixture* f) {
            if (!accept(f)) return true;
            const b2Transform& xf = f->GetBody()->GetTransform();
            std::optional<SweepHit> best;
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                if (b2TestOverlap(&shape, 0, f->GetShape(), child, start, xf)) {
                    best = SweepHit{f, 0, fromB2(start.p), back, true};
                    break;
                }
                b2ShapeCastInput in;
                in.proxyA.Set(f->GetShape(), child);
                in.proxyB.Set(&shape, 0);
                in.transformA = xf;
                in.transformB = start;
                in.translationB = translation;
                b2ShapeCastOutput out;
                if (b2ShapeCast(&out, &in) && (!best || out.lambda < best->fraction))
                    best = SweepHit{f, out.lambda, fromB2(out.point), fromB2(out.normal)};
            }
            if (best) hit(*best);
            return true;
        });
    }

    // What each bullet (listed by writeBackPoses) passed since the previous step.
    void collectSweptPairs() {
        for (const Bullet& b : bullets) sweepBullet(b.rb->body_, b.from, b.fresh);
    }

    void sweepBullet(b2Body* body, Vec2 sweepFrom, bool fresh) {
        b2Vec2 from(sweepFrom.x, sweepFrom.y);
        b2Vec2 translation = body->GetPosition() - from;
        if (translation.LengthSquared() < 1e-12f && !fresh) return;
        b2Transform start(from, body->GetTransform().q);
        for (b2Fixture* mine = body->GetFixtureList(); mine; mine = mine->GetNext()) {
            Collider* c = colliderOf(mine);
            if (!c || !reports(*c)) continue;
            for (int32 child = 0; child < mine->GetShape()->GetChildCount(); ++child) {
                // Chains sweep edge by edge; every other shape has one child.
                b2EdgeShape edge;
                const b2Shape* shape = mine->GetShape();
                if (shape->GetType() == b2Shape::e_chain) {
                    static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
                    shape = &edge;
                }
                auto accept = [&](b2Fixture* g) {
                    b2Body* other = g->GetBody();
                    if (other == body) return false;
                    Collider* d = colliderOf(g);
                    if (!d || d == c || !reports(*d)) return false;
                    if (!layersCollide(c->object().layer(), d->object().layer())) return false;
                    bool trigger = mine->IsSensor() || g->IsSensor();
                    return trigger || body->GetType() == b2_dynamicBody || other->GetType() == b2_dynamicBody;
                };
                sweep(*shape, start, translation, accept, [&](const SweepHit& h) {
                    Collider* d = colliderOf(h.fixture);
                    // Touching at the start and already touching after the last step: Box2D
                    // (or the overlap pass) has it and says whether it still touches.
                    if (h.fraction == 0 && !fresh && wasTouching(orderedKey(c, d))) return;
                    bool trigger = mine->IsSensor() || h.fixture->IsSensor();
                    if (trigger) return addPair(c, d, true, nullptr);
                    // Seen from the bullet: the normal points from it to the other side.
                    ContactData data;
                    data.normal = -h.normal;
                    data.points[0] = h.point;
                    data.pointCount = 1;
                    data.relativeVelocity = fromB2(h.fixture->GetBody()->GetLinearVelocity() - body->GetLinearVelocity());
                    if (c->id_ > d->id_) {
                        data.normal = -data.normal;
                        data.relativeVelocity = -data.relativeVelocity;
                    }
                    addPair(c, d, false, &data);
                });
            }
        }
    }

    bool wasTouching(const PairKey& key) const {
        auto it = std::lower_bound(touching.begin(), touching.end(), key,
                                   [](const Pair& p, const PairKey& k) { return p.key < k; });
        return it != touching.end() && it->key == key;
    }

    // The step's pairs in key order, repeats next to each other in the order
    // found (the first found is kept: a pair Box2D reports keeps its contact
    // data over a swept copy). Only keys and places are sorted, packed into
    // one word per collider id while ids fit in 32 bits (they count colliders
    // ever woken).
    void sortFound() {
        order_.clear();
        if (nextColliderId <= 0xffffffffu) {
            for (uint32_t i = 0; i < found.size(); ++i)
                order_.push_back({found[i].key.first << 32 | found[i].key.second, i});
            std::sort(order_.begin(), order_.end(), [](const Place& x, const Place& y) {
                return x.packed != y.packed ? x.packed < y.packed : x.index < y.index;
            });
        } else {
            for (uint32_t i = 0; i < found.size(); ++i) order_.push_back({0, i});
            std::sort(order_.begin(), order_.end(), [&](const Place& x, const Place& y) {
                const PairKey& kx = found[x.index].key;
                const PairKey& ky = found[y.index].key;
                return kx != ky ? kx < ky : x.index < y.index;
            });
        }
    }

    ContactData dataOf(const Found& f) const {
        if (f.contact) return contactData(f.contact);
        return f.data >= 0 ? foundData[f.data] : ContactData{};
    }

    // Whether this step found the very pairs of the last one, in the same
    // order: then the last sort and merge still hold.
    bool sameAsLastStep() const {
        if (found.size() != lastFound.size() || touching.empty()) return false;
        for (size_t i = 0; i < found.size(); ++i)
            if (found[i].key != lastFound[i].key || found[i].trigger != lastFound[i].trigger) return false;
        return true;
    }

    void queueChanges() {
        // A step not dispatched yet keeps its stays, copied, ahead of this one's.
        for (uint32_t k : stays) {
            const Pair& p = touching[k];
            queue.push_back(ContactEvent{ContactEvent::Stay, p.trigger, p.a, p.b, p.data});
        }
        stays.clear();
        if (sameAsLastStep()) {
            // Resting contacts: the same pairs, found in the same order as
            // after the last step, all stay. Only their data is new.
            uint32_t j = 0;
            for (size_t k = 0; k < order_.size(); ++k) {
                const Found& f = found[order_[k].index];
                if (k > 0 && found[order_[k - 1].index].key == f.key) continue;
                touching[j].data = dataOf(f);
                stays.push_back(j++);
            }
            ++steps;
            found.clear();
            foundData.clear();
            begun.clear();
            return;
        }
        sortFound();
        std::sort(begun.begin(), begun.end(), [](const Begun& x, const Begun& y) { return x.key < y.key; });

        auto event = [](ContactEvent::Kind k, const Pair& p) { return ContactEvent{k, p.trigger, p.a, p.b, p.data}; };
        auto keep = [](Pair& now, Pair& before) {
            now.a = std::move(before.a);
            now.b = std::move(before.b);
        };
        auto entering = [&](const Pair& p) {
            ContactEvent e = event(ContactEvent::Enter, p);
            if (!p.trigger) {
                auto it = std::lower_bound(begun.begin(), begun.end(), p.key,
                                           [](const Begun& b, const PairKey& k) { return b.key < k; });
                if (it != begun.end() && it->key == p.key) e.data = it->data;
            }
            enters.push_back(std::move(e));
        };
        // One walk over the previous step's pairs and this step's, both in key order.
        size_t i = 0;
        for (size_t k = 0; k < order_.size(); ++k) {
            const Found& f = found[order_[k].index];
            if (k > 0 && found[order_[k - 1].index].key == f.key) continue;
            while (i < touching.size() && touching[i].key < f.key) exits.push_back(event(ContactEvent::Exit, touching[i++]));
            Pair& now = current.emplace_back();
            now.key = f.key;
            now.trigger = f.trigger;
            now.data = dataOf(f);
            if (i < touching.size() && touching[i].key == f.key) {
                if (touching[i].trigger == now.trigger) {
                    keep(now, touching[i]);
                    // By place: the pair outlives the dispatch that follows.
                    stays.push_back(static_cast<uint32_t>(current.size() - 1));
                } else {
                    exits.push_back(event(ContactEvent::Exit, touching[i]));
                    keep(now, touching[i]);
                    entering(now);
                }
                ++i;
            } else {
                now.a = Ref<Collider>(f.first);
                now.b = Ref<Collider>(f.second);
                entering(now);
            }
        }
        while (i < touching.size()) exits.push_back(event(ContactEvent::Exit, touching[i++]));
        for (auto* list : {&exits, &enters}) {
            for (auto& e : *list) queue.push_back(std::move(e));
            list->clear();
        }
        ++steps;
        touching.swap(current);
        current.clear();
        lastFound.clear();
        for (const Found& f : found) lastFound.push_back({f.key, f.trigger});
        found.clear();
        foundData.clear();
        begun.clear();
    }

    void writeBackPoses() {
        // Bodies at the root are written at once; nested ones after, parents
        // first, since a child's pose is stored relative to its parent's.
        // The same pass notes the bullets, with where their sweeps start, and
        // moves every body's next sweep start to where it is now (any body
        // may turn bullet later).
        order.clear();
        bullets.clear();
        for (Rigidbody* rb : bodies) {
            b2Body* b = rb->body_;
            if (!b) continue;
            bool moving = (b->IsEnabled() || rb->resting_) && b->GetType() != b2_staticBody;
            if (rb->bullet && moving) bullets.push_back({rb, rb->sweepFrom_, !rb->stepped_});
            rb->sweepFrom_ = fromB2(b->GetPosition());
            rb->stepped_ = true;
            if (!moving) continue;
            Transform& t = rb->transform();
            if (!t.hasParent()) {
                t.setPoseFromPhysics({b->GetPosition().x, b->GetPosition().y, t.localPosition().z},
                                     b->GetAngle() * kRadToDeg);
                continue;
            }
            int depth = 0;
            for (Transform* up = t.parent(); up; up = up->parent()) ++depth;
            order.emplace_back(depth, rb);
        }
        if (order.empty()) return;
        std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto& [depth, rb] : order) {
            b2Body* b = rb->body_;
            Transform& t = rb->transform();
            t.setPoseFromPhysics({b->GetPosition().x, b->GetPosition().y, t.position().z}, b->GetAngle() * kRadToDeg);
        }
    }

    // One side of an event. Most objects in contact listen to none of it (a
    // pillar's collider, the body): that is found out here, inline, before
    // anything is built or called.
    void deliver(ContactEvent::Kind kind, bool trigger, const Ref<Collider>& a, const Ref<Collider>& b,
                 const ContactData& data, bool second) {
        Collider* s = (second ? b : a).tryGet();
        if (!s || !reports(*s)) return;
        const unsigned bit = callbackBit(trigger, kind);
        Object* recipients[2];
        if (listeners(*s, bit, recipients)) deliverTo(recipients, bit, kind, trigger, a, b, data, second);
    }
    // The objects an event of `bit` on collider `c` goes to (its own, then its
    // body's when that is another); whether either listens.
    static bool listeners(const Collider& c, unsigned bit, Object* (&recipients)[2]) {
        recipients[0] = &c.object();
        recipients[1] = nullptr;
        if (Object* bodyObject = c.attachedBodyObject(); bodyObject && bodyObject != recipients[0])
            recipients[1] = bodyObject;
        return (recipients[0]->callbacks() & bit) || (recipients[1] && (recipients[1]->callbacks() & bit));
    }
    // Whether a handler ran.
    bool deliverTo(Object* const (&recipients)[2], unsigned bit, ContactEvent::Kind kind, bool trigger,
                   const Ref<Collider>& a, const Ref<Collider>& b, const ContactData& data, bool second);

    World& world;
    Listener listener;
    Filter filter;
    b2World box2d;
    uint32_t collides[kLayers];
    uint64_t nextColliderId = 1;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    // Lists made by the passes over all bodies and colliders for the ones
    // after the step, which then look only at what they concern.
    std::vector<Rigidbody*> movers;      // with a movePosition for this step
    std::vector<Rigidbody*> resting;     // triggers at rest out of Box2D's tree, since the last step
    struct RestingShape {
        b2AABB box;
        b2Fixture* fixture;
        Collider* collider;
    };
    std::vector<RestingShape> restingShapes;
    struct SweepEntry {
        b2AABB box;
        b2Fixture* fixture;
        Collider* collider;
        b2Body* body;
        int layer;
        uint32_t index;  // in wake order
        bool trigger;
        bool holder;  // on a static holder: no Rigidbody of its own
    };
    std::vector<SweepEntry> sweepList;  // the own trigger pass's fixtures, sorted by left edge
    // The last pass's fixtures in wake order, and its sorted order as places in that list.
    std::vector<b2Fixture*> sweepLastFixtures;
    std::vector<uint32_t> sweepLastOrder;
    std::vector<SweepEntry> sweepScratch;
    bool sweepHasTrigger = false;
    struct Bullet {
        Rigidbody* rb;
        Vec2 from;   // its pose after the previous step (where its sweep starts)
        bool fresh;  // no step yet
    };
    std::vector<Bullet> bullets;
    std::vector<Pair> touching;  // after the last step, sorted by key
    std::vector<Pair> current;
    std::vector<Begun> begun;
    std::vector<ContactEvent> queue, exits, enters;
    std::vector<uint32_t> stays;  // places in `touching` of the pairs that stay
    uint64_t steps = 0;
    std::vector<Found> found;  // this step's, in the order found
    std::vector<ContactData> foundData;  // what the engine's own passes found
    struct Place {
        uint64_t packed;
        uint32_t index;
    };
    std::vector<Place> order_;  // places in `found` in key order, kept for a step that finds the same
    struct FoundKey {
        PairKey key;
        bool trigger;
    };
    std::vector<FoundKey> lastFound;
    std::vector<std::pair<int, Rigidbody*>> order;
};

// One side of an event, to the collider's object and then, for a compound
// collider, to its body's object, once deliver found someone listening. Both
// sides are checked again before each handler after the first: an earlier
// handler may have removed, deactivated or disabled either of them.
bool PhysicsWorld::Impl::deliverTo(Object* const (&recipients)[2], unsigned bit, ContactEvent::Kind kind,
                                   bool trigger, const Ref<Collider>& a, const Ref<Collider>& b,
                                   const ContactData& data, bool second) {
    const Ref<Collider>& selfRef = second ? b : a;
    const Ref<Collider>& otherRef = second ? a : b;
    auto stillOn = [&] {
        Collider* self = selfRef.tryGet();
        Collider* o = otherRef.tryGet();
        // An exit still goes out when the other side left by being disabled;
        // once it has been freed there is nothing to hand over.
        return self && o && reports(*self) && (kind == ContactEvent::Exit || reports(*o));
    };
    // This side was just found on by deliver; the other may have gone.
    Collider* otherSide = otherRef.tryGet();
    if (!otherSide || (kind != ContactEvent::Exit && !reports(*otherSide))) return false;
    Collider& other = *otherSide;
    const char* name = callbackName(trigger, kind);

    // Calls `call` on each listening component; both sides are checked again
    // only once a handler has run.
    bool ran = false;
    auto each = [&](auto&& call) {
        bool checked = true;
        for (Object* o : recipients) {
            if (!o || !(o->callbacks() & bit)) continue;
            size_t n = o->components().size();
            for (size_t i = 0; i < n && i < o->components().size(); ++i) {
                if (!(o->componentCallbacks(i) & bit)) continue;
                Component& c = *o->components()[i];
                if (!checked && !stillOn()) return;
                if (o->destroyed() || !c.isActiveAndEnabled()) continue;
                checked = false;
                ran = true;
                world.guarded(c, name, [&] { call(c); });
            }
        }
    };
    if (trigger) {
        each([&](Component& c) {
            switch (kind) {
                case ContactEvent::Enter: c.onTriggerEnter(other); break;
                case ContactEvent::Stay: c.onTriggerStay(other); break;
                case ContactEvent::Exit: c.onTriggerExit(other); break;
            }
        });
        return ran;
    }
    Collision col{Ref<Object>(&other.object()),
                  otherRef,
                  selfRef,
                  Ref<Rigidbody>(other.attachedRigidbody()),
                  second ? -data.normal : data.normal,
                  {},
                  second ? -data.relativeVelocity : data.relativeVelocity};
    col.points.assign(data.points, data.points + data.pointCount);
    each([&](Component& c) {
        switch (kind) {
            case ContactEvent::Enter: c.onCollisionEnter(col); break;
            case ContactEvent::Stay: c.onCollisionStay(col); break;
            case ContactEvent::Exit: c.onCollisionExit(col); break;
        }
    });
    return ran;
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {
    const Json* pairs = nullptr;
    try {
        const Json& project = world.assets().project();
        if (project.is_object() && project.contains("ignoreLayerCollisions")) pairs = &project["ignoreLayerCollisions"];
    } catch (const std::exception& e) {
        log::warningf("layer collisions not read: {}", e.what());
    }
    if (!pairs) return;
    if (!pairs->is_array()) {
        log::warning("project.json: \"ignoreLayerCollisions\" must be an array of [layerA, layerB]");
        return;
    }
    for (const Json& p : *pairs) {
        auto layer = [&](const Json& v) {
            if (v.is_number_integer()) return v.get<int>();
            return v.is_string() ? world.assets().layerIndex(v.get<std::string>()) : -1;
        };
        int a = -1, b = -1;
        if (p.is_array() && p.size() == 2) {
            a = layer(p[0]);
            b = layer(p[1]);
        }
        if (a < 0 || b < 0 || a >= kLayers || b >= kLayers) {
            log::warningf("project.json: ignoreLayerCollisions entry {} names no pair of layers", quoteJson(p));
            continue;
        }
        ignoreLayerCollision(a, b);
    }
}

PhysicsWorld::~PhysicsWorld() = default;

b2World& PhysicsWorld::box2d() { return impl_->box2d; }

void PhysicsWorld::setGravity(Vec2 g) { impl_->box2d.SetGravity({g.x, g.y}); }

Vec2 PhysicsWorld::gravity() const { return fromB2(impl_->box2d.GetGravity()); }

void PhysicsWorld::step(float dt) {
    Impl& m = *impl_;
    // Fields set directly are looked for on every body and collider; the
    // look is inline, the work only where one changed.
    for (Rigidbody* rb : m.bodies) {
        if (rb->fieldsChanged()) rb->syncFields();
        // Box2D solves every awake kinematic body as an island of its own, timers and all,
        // even one that stands still (a hovering enemy, a shot moved by its transform).
        // Resting, it needs none: a dynamic body touching it still pulls it into its own
        // island and its contacts and triggers are still found; a velocity set wakes it.
        if (b2Body* b = rb->body_; b && b->GetType() == b2_kinematicBody && b->IsAwake() &&
                                   b->GetLinearVelocity().LengthSquared() == 0 && b->GetAngularVelocity() == 0)
            b->SetAwake(false);
    }
    m.sweepList.clear();
    m.sweepHasTrigger = false;
    // An object asked to go takes no part in the steps left before the frame's removal
    // flush: how many of those there are hangs on the frame rate.
    const bool removals = std::exchange(removalAsked_, false);
    for (Collider* c : m.colliders) {
        if (removals && c->inPhysics_ && c->object().destroyed()) {
            c->leavePhysics();
            continue;
        }
        if (c->fieldsChanged()) c->syncFields();
        m.noteForSweep(c);
    }
    for (Rigidbody* rb : m.movers) rb->beforeStep(dt);
    m.settleResting();
    m.findRestingPairs();
    m.box2d.Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody* rb : m.movers) rb->afterStep();
    m.movers.clear();
    m.writeBackPoses();
    m.collectBox2dPairs();
    m.collectOwnTriggerPairs();
    m.collectSweptPairs();
    m.queueChanges();
}

void PhysicsWorld::dispatchContacts() {
    Impl& m = *impl_;
    std::vector<ContactEvent> events;
    events.swap(m.queue);
    for (const ContactEvent& e : events) {
        m.deliver(e.kind, e.trigger, e.a, e.b, e.data, false);
        m.deliver(e.kind, e.trigger, e.a, e.b, e.data, true);
    }
    // Stays last, read in place; a step taken from a handler would replace
    // the pairs, and its own dispatch reports them.
    std::vector<uint32_t> stays;
    stays.swap(m.stays);
    const uint64_t step = m.steps;
    for (uint32_t k : stays) {
        if (m.steps != step || k >= m.touching.size()) break;
        const Pair& p = m.touching[k];
        // A stay reaches either side only while both are on: looked at once
        // for both, and again for the second only after a handler ran.
        Collider* a = p.a.tryGet();
        Collider* b = p.b.tryGet();
        if (!a || !b || !Impl::reports(*a) || !Impl::reports(*b)) continue;
        const unsigned bit = callbackBit(p.trigger, ContactEvent::Stay);
        Object* recipients[2];
        bool ran = Impl::listeners(*a, bit, recipients) &&
                   m.deliverTo(recipients, bit, ContactEvent::Stay, p.trigger, p.a, p.b, p.data, false);
        if (m.steps != step) break;
        if (ran) m.deliver(ContactEvent::Stay, p.trigger, p.a, p.b, p.data, true);
        else if (Impl::listeners(*b, bit, recipients))
            m.deliverTo(recipients, bit, ContactEvent::Stay, p.trigger, p.a, p.b, p.data, true);
    }
    if (m.stays.empty()) {
        stays.clear();
        m.stays.swap(stays);
    }
    if (m.queue.empty()) {
        events.clear();
        m.queue.swap(events);  // keeps the capacity for the next step
    }
}

std::vector<Collider*> PhysicsWorld::overlapCircleAll(Vec2 center, float radius, uint32_t layerMask) const {
    const Impl& m = *impl_;
    b2CircleShape circle;
    circle.m_p = {center.x, center.y};
    circle.m_radius = std::max(0.0f, radius);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound = {center.x - circle.m_radius, center.y - circle.m_radius};
    box.upperBound = {center.x + circle.m_radius, center.y + circle.m_radius};
    std::vector<Collider*> out;
    m.query(box, [&](b2Fixture* f) {
        Collider* c = colliderOf(f);
        if (!c || !Impl::reports(*c) || !(layerMask & layerBit(c->object().layer()))) return true;
        if (std::find(out.begin(), out.end(), c) != out.end()) return true;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out.push_back(c);
        return true;
    });
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
    return out;
}

Collider* PhysicsWorld::overlapCircle(Vec2 center, float radius, uint32_t layerMask) const {
    auto all = overlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::optional<RaycastHit> PhysicsWorld::circleCast(Vec2 from, Vec2 to, float radius, uint32_t layerMask,
                                                   bool includeTriggers, bool includeStartOverlaps) const {
    const Impl& m = *impl_;
    b2CircleShape circle;
    circle.m_radius = std::max(0.0f, radius);
    b2Transform start(b2Vec2(from.x, from.y), b2Rot(0));
    std::optional<RaycastHit> best;
    auto accept = [&](b2Fixture* f) {
        Collider* c = colliderOf(f);
        return c && Impl::reports(*c) && (layerMask & layerBit(c->object().layer())) &&
               (includeTriggers || !f->IsSensor());
    };
    m.sweep(circle, start, b2Vec2(to.x - from.x, to.y - from.y), accept, [&](const Impl::SweepHit& h) {
        if (h.atStart && !includeStartOverlaps) return;
        Collider* c = colliderOf(h.fixture);
        if (best && (h.fraction > best->fraction || (h.fraction == best->fraction && c->id_ >= best->collider->id_)))
            return;
        best = RaycastHit{c, h.point, h.normal, h.fraction};
    });
    return best;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    Impl& m = *impl_;
    if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
        log::warningf("ignoreLayerCollision({}, {}): layers go from 0 to {}", a, b, kLayers - 1);
        return;
    }
    if (ignore) {
        m.collides[a] &= ~layerBit(b);
        m.collides[b] &= ~layerBit(a);
    } else {
        m.collides[a] |= layerBit(b);
        m.collides[b] |= layerBit(a);
    }
    // Box2D asks the filter only for new pairs: have it ask again for the others.
    for (b2Body* body = m.box2d.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::layersCollide(int a, int b) const { return impl_->layersCollide(a, b); }

void PhysicsWorld::addBody(Rigidbody& rb) { impl_->bodies.push_back(&rb); }

void PhysicsWorld::removeBody(Rigidbody& rb) {
    std::erase(impl_->bodies, &rb);
    std::erase(impl_->movers, &rb);
    std::erase(impl_->resting, &rb);
}

void PhysicsWorld::addMover(Rigidbody& rb) { impl_->movers.push_back(&rb); }

void PhysicsWorld::addCollider(Collider& c) {
    c.id_ = impl_->nextColliderId++;
    impl_->colliders.push_back(&c);
}

void PhysicsWorld::removeCollider(Collider& c) { std::erase(impl_->colliders, &c); }

}  // namespace eng
