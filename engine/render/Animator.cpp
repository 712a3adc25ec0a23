/*
 * Runs the state machine of each Animator: advance() moves the state's clock, fires the events
 * crossed, applies the pose and then tries the transitions. A change of state goes through
 * enter(), which resets the clock, counts the entry and puts back what the new state does not
 * animate. Comparing that count before and after a handler shows whether the handler switched
 * states. Poses are built on the base values taken in awake(), before the first state is entered.
 * A scene check registered at static initialisation reports poses that would move a collider.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/AssetLibrary.h"

namespace eng {

namespace {
// A zero-length state would loop without end within one frame.
constexpr double kMinDuration = 1e-3;
// A frame longer than this many loops of a state only fires the latest ones.
constexpr double kMaxLoopsPerFrame = 64;

double lengthOf(const Animator::State& s) { return std::max<double>(s.duration, kMinDuration); }

// Starts at `o` itself, so an object counts as being at or below itself.
bool atOrBelow(const Object& o, const Object& top) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->object() == &top) return true;
    return false;
}

// A collider follows its object's scale, and its place on a body above it: an
// animated pose that would change either rebuilds its fixtures on every frame.
const bool kPoseCheck = [] {
    // The constant around this exists only for the side effect of registering the check.
    AssetLibrary::addSceneCheck([](const World& w, const std::string& file, std::vector<std::string>& faults) {
        for (auto& o : w.objects())
            for (auto* a : o->getComponents<Animator>()) {
                bool scales = false, turns = false;
                for (auto& s : a->states) {
                    scales = scales || s.hasScale;
                    turns = turns || s.hasRotation;
                }
                if (!scales && !turns) continue;
                Object& shown = a->shown();
                std::vector<Collider*> colliders;
                shown.getComponentsInChildren(colliders, true);
                for (Collider* c : colliders) {
                    Rigidbody* body = c->object().getComponentInParent<Rigidbody>();
                    // Turning matters only when the body sits above the shown object, because the
                    // collider then moves relative to its body. A body inside the shown part turns
                    // along with its colliders. Scaling is a fault for any collider found.
                    const bool bodyAbove = body && !atOrBelow(body->object(), shown);
                    if (!scales && !bodyAbove) continue;
                    faults.push_back(file + ": object '" + o->path() + "': the Animator " +
                                     (scales ? "scales" : "turns") + " '" + shown.path() + "', which moves the " +
                                     std::string(c->typeName()) + " of '" + c->object().path() +
                                     "' and rebuilds it every frame; show the animation on a child that holds "
                                     "only the look (\"target\")");
                    // The first collider affected is enough: at most one fault per animator.
                    break;
                }
            }
    });
    return true;
}();
}  // namespace

void Animator::Condition::declare(Members<Condition>& m) {
    m.field("parameter", &Condition::parameter).field("value", &Condition::value);
}

void Animator::Transition::declare(Members<Transition>& m) {
    m.field("to", &Transition::to).field("conditions", &Transition::conditions).field("hasExitTime", &Transition::hasExitTime);
}

void Animator::AnimEvent::declare(Members<AnimEvent>& m) {
    m.field("time", &AnimEvent::time).field("action", &AnimEvent::action);
}

void Animator::State::declare(Members<State>& m) {
    m.field("name", &State::name)
        .field("duration", &State::duration)
        .field("loop", &State::loop)
        .field("hasTint", &State::hasTint)
        .field("tintFrom", &State::tintFrom)
        .field("tintTo", &State::tintTo)
        .field("hasScale", &State::hasScale)
        .field("scaleFrom", &State::scaleFrom)
        .field("scaleTo", &State::scaleTo)
        .field("hasRotation", &State::hasRotation)
        .field("rotationFrom", &State::rotationFrom)
        .field("rotationTo", &State::rotationTo)
        .field("frames", &State::frames)
        .field("transitions", &State::transitions)
        .field("events", &State::events);
}

void Animator::declare(Fields<Animator>& f) {
    f.field("states", &Animator::states)
        .field("defaultState", &Animator::defaultState)
        .field("bools", &Animator::bools)
        .field("triggers", &Animator::triggers)
        .field("speed", &Animator::speed)
        .field("target", &Animator::target)
        .field("fixedStep", &Animator::fixedStep)
        .method("SetTrigger", &Animator::setTrigger)
        .method("ResetTrigger", &Animator::resetTrigger)
        .method("Play", &Animator::play);
}

// ---------------------------------------------------------------- parameters

bool Animator::isBool(const std::string& name) const {
    return std::find(bools.begin(), bools.end(), name) != bools.end();
}

bool Animator::isTrigger(const std::string& name) const {
    return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

void Animator::setBool(const std::string& name, bool value) {
    if (!isBool(name)) {
        log::warningf("Animator on '{}': no bool parameter '{}'", object().path(), name);
        return;
    }
    boolValues_[name] = value;
}

bool Animator::getBool(const std::string& name) const {
    if (!isBool(name)) {
        log::warningf("Animator on '{}': no bool parameter '{}'", object().path(), name);
        return false;
    }
    // A declared bool with no stored value yet reads as false.
    auto it = boolValues_.find(name);
    return it != boolValues_.end() && it->second;
}

void Animator::setTrigger(const std::string& name) {
    if (!isTrigger(name)) {
        log::warningf("Animator on '{}': no trigger parameter '{}'", object().path(), name);
        return;
    }
    triggerValues_[name] = true;
}

void Animator::resetTrigger(const std::string& name) {
    if (!isTrigger(name)) {
        log::warningf("Animator on '{}': no trigger parameter '{}'", object().path(), name);
        return;
    }
    triggerValues_[name] = false;
}

bool Animator::triggerSet(const std::string& name) const {
    auto it = triggerValues_.find(name);
    return it != triggerValues_.end() && it->second;
}

// Remembers each text, since advance() would meet the same wrong name again on every update.
void Animator::warnOnce(const std::string& what) {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    log::warningf("Animator on '{}': {}", object().path(), what);
}

// ---------------------------------------------------------------- states

const Animator::State* Animator::state(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

float Animator::normalizedTime() const {
    const State* s = state(current_);
    if (!s) return 0;
    // 2.5 seconds into a 2 second state gives 1.25 if it loops and 1 if it does not.
    double n = stateTime_ / lengthOf(*s);
    return static_cast<float>(s->loop ? n : std::min(n, 1.0));
}

Object& Animator::shown() const {
    Object* t = target.tryGet();
    return t ? *t : const_cast<Object&>(object());
}

SpriteRenderer* Animator::shownSprite() const { return shown().getComponent<SpriteRenderer>(); }

// `fixedStep` has to be set before this runs: the callback for the other pass is dropped here, so
// a later change leaves the animator without the pass it then waits for.
void Animator::awake() {
    // Only the pass it advances in calls it: most animators never cost a fixed step.
    setOverriddenCallbacks(overriddenCallbacks() & ~(fixedStep ? callback::Update : callback::FixedUpdate));
    // Read before ensureStarted() below applies a pose over them, and not read again: a `target`
    // set later is still posed from these values.
    baseScale_ = shownTransform().localScale();
    baseRotation_ = shownTransform().localRotation();
    if (auto* sprite = shownSprite()) {
        baseColor_ = sprite->color;
        baseFrame_ = sprite->frame;
    }
    ensureStarted();
}

// States may be filled in by code after the animator woke; the first update then starts them.
void Animator::ensureStarted() {
    // With no states `ready_` stays false, so each advance() tries again.
    if (ready_ || states.empty()) return;
    ready_ = true;
    // try_emplace keeps a value that was set before the start.
    for (auto& b : bools) boolValues_.try_emplace(b, false);
    for (auto& t : triggers) triggerValues_.try_emplace(t, false);
    // A `defaultState` that matches no state is warned about and leaves `current_` empty; `ready_`
    // is already set, so the start is not tried again.
    if (current_.empty()) enter(defaultState.empty() ? states.front().name : defaultState);
}

void Animator::play(const std::string& name) {
    if (!state(name)) {
        log::warningf("Animator on '{}': no state '{}'", object().path(), name);
        return;
    }
    // Marks the animator as started, so ensureStarted() does not enter the default state over this
    // one. Parameters without an entry still read as false.
    ready_ = true;
    enter(name);
}

void Animator::enter(const std::string& name) {
    const State* next = state(name);
    if (!next) {
        warnOnce("no state '" + name + "'");
        return;
    }
    // Looked up before `current_` changes; null on the first entry, when there is nothing to put
    // back.
    const State* previous = state(current_);
    current_ = next->name;
    stateTime_ = 0;
    eventsUpTo_ = -1;  // so events at time 0 fire on the state's first update
    // Entering the same state again counts too, which comparing state names would miss.
    ++entries_;
    restoreUnanimated(previous, *next);
    // Shows the first pose at once instead of leaving the old one until the next update.
    apply(*next, 0);
}

// Puts back only what the old state animated and the new one does not. What neither animates is
// left alone, so values that other code set there survive.
void Animator::restoreUnanimated(const State* from, const State& to) {
    if (!from) return;
    if (from->hasScale && !to.hasScale) shownTransform().setLocalScale(baseScale_);
    if (from->hasRotation && !to.hasRotation) shownTransform().setLocalRotation(baseRotation_);
    auto* sprite = shownSprite();
    if (!sprite) return;
    if (from->hasTint && !to.hasTint) sprite->color = baseColor_;
    if (!from->frames.empty() && to.frames.empty()) sprite->frame = baseFrame_;
}

void Animator::apply(const State& s, float t) {
    if (s.hasScale) {
        // The state's scale multiplies the base: base 2 with a scale from 1 to 1.5 at t = 0.5
        // gives 2 * 1.25 = 2.5. The base z is kept.
        Vec2 k{lerp(s.scaleFrom.x, s.scaleTo.x, t), lerp(s.scaleFrom.y, s.scaleTo.y, t)};
        shownTransform().setLocalScale({baseScale_.x * k.x, baseScale_.y * k.y, baseScale_.z});
    }
    if (s.hasRotation) shownTransform().setLocalRotation(baseRotation_ + lerp(s.rotationFrom, s.rotationTo, t));
    if (!s.hasTint && s.frames.empty()) return;
    auto* sprite = shownSprite();
    if (!sprite) return;
    if (s.hasTint) sprite->color = Color::lerp(s.tintFrom, s.tintTo, t);
    if (!s.frames.empty()) {
        auto n = static_cast<int>(s.frames.size());
        // With 4 frames, t = 0.6 gives 2.4 and so index 2; t = 1 would give 4 and is held at the
        // last index, 3.
        sprite->frame = s.frames[static_cast<size_t>(std::clamp(static_cast<int>(t * n), 0, n - 1))];
    }
}

// Fires what lies after `from` and up to `to` inclusive. An event exactly where one update ends
// therefore fires there and not again in the next.
void Animator::fireEvents(const State& s, double from, double to) {
    if (s.events.empty() || to <= from) return;
    std::vector<size_t> order(s.events.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, so the state's own list keeps its order; being stable, events at equal times
    // fire as listed.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return s.events[a].time < s.events[b].time; });
    uint64_t entry = entries_;
    // The initial -1 is raised to loop 0. After a huge step from 0 to 1000 the loops start at 936
    // instead of 0.
    double first = std::max(std::floor(std::max(from, 0.0)), std::floor(to) - kMaxLoopsPerFrame);
    double last = s.loop ? std::floor(to) : 0;
    for (double cycle = first; cycle <= last; ++cycle)
        for (size_t i : order) {
            double at = cycle + std::clamp<double>(s.events[i].time, 0, 1);
            // Going from 0.9 to 2.2 in a looping state, an event at 0.5 is tested at 0.5, 1.5 and
            // 2.5, and only 1.5 fires.
            if (at <= from || at > to) continue;
            s.events[i].action.invoke(this);
            // A handler that switched states ends this state's events.
            if (entries_ != entry || removed()) return;
        }
}

// An empty list holds, so a transition without conditions or exit time is taken on its state's
// first update unless an earlier one is. For triggers `value` is ignored, and a name in both lists
// is treated as a trigger.
bool Animator::conditionsHold(const Transition& t) const {
    for (auto& c : t.conditions) {
        if (isTrigger(c.parameter)) {
            if (!triggerSet(c.parameter)) return false;
        } else if (isBool(c.parameter)) {
            auto it = boolValues_.find(c.parameter);
            if ((it != boolValues_.end() && it->second) != c.value) return false;
        } else {
            return false;
        }
    }
    return true;
}

void Animator::update() {
    if (!fixedStep) advance();
}

void Animator::fixedUpdate() {
    if (fixedStep) advance();
}

void Animator::advance() {
    ensureStarted();
    const State* s = state(current_);
    if (!s) return;
    double length = lengthOf(*s);
    // A negative speed counts as 0, so time cannot run back past events already fired.
    stateTime_ += static_cast<double>(world().time().deltaTime) * std::max(speed, 0.0f);
    double raw = stateTime_ / length;
    double shown = s->loop ? raw : std::min(raw, 1.0);

    uint64_t entry = entries_;
    double from = eventsUpTo_;
    // Moved on before the handlers run: enter() sets it back to -1 for a new state, and writing it
    // afterwards would lose that state's events at time 0.
    eventsUpTo_ = shown;
    fireEvents(*s, from, shown);
    // After a switch, enter() has already shown the new state's pose; going on would apply the old
    // one over it.
    if (entries_ != entry || removed()) return;

    // Drops the finished loops, so 2.25 shows the pose at 0.25; a one-shot state ends on exactly
    // 1.
    apply(*s, static_cast<float>(s->loop ? shown - std::floor(shown) : shown));

    for (auto& t : s->transitions) {
        // In a looping state this holds back only the first loop, since `raw` keeps growing past
        // 1.
        if (t.hasExitTime && raw < 1) continue;
        bool known = true;
        // Does not stop at the first unknown name, so each one gets its own warning.
        for (auto& c : t.conditions)
            if (!isBool(c.parameter) && !isTrigger(c.parameter)) {
                warnOnce("transition to '" + t.to + "' uses unknown parameter '" + c.parameter + "'");
                known = false;
            }
        if (!known || !conditionsHold(t)) continue;
        if (!state(t.to)) {
            warnOnce("no state '" + t.to + "'");
            continue;
        }
        // Triggers are used up only here, once the target state is known to exist; a transition
        // that is not taken leaves them set.
        for (auto& c : t.conditions)
            if (isTrigger(c.parameter)) triggerValues_[c.parameter] = false;
        enter(t.to);
        return;
    }
}

PJ_REGISTER_COMPONENT(Animator)

}  // namespace eng
