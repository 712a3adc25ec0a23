#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

class SpriteRenderer;

// A small state machine. What a state shows (tint, scale, rotation, sprite
// frame) is data; transitions fire on bool and trigger parameters or at the
// end of a state; events at a normalised time call a bound component method.
//
// Each update (each fixed step with `fixedStep`) advances the current state by
// deltaTime * speed, fires the
// events crossed, shows the state's pose, then takes at most one transition
// (the first of the state's list whose conditions hold). Normalised time keeps
// growing past 1 in a looping state (1.5 is halfway through the second loop)
// and stops at 1 in a one-shot one. Scale is relative to the object's scale
// when the animator woke, rotation to its rotation then.
//
// What the states show goes on `target` (its own object when unset): a
// collider follows its object's scale, so an animator on an object that
// carries colliders shows its scale on a child that holds only the look, and
// the physics is never rebuilt by it. validate_assets refuses an animation of
// scale or rotation that would move a collider.
class Animator : public Component {
public:
    struct Condition {
        std::string parameter;
        bool value = true;  // for bools; triggers fire when set
        static void declare(Members<Condition>& m);
    };
    struct Transition {
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;  // also wait for the state's end (normalised time >= 1)
        static void declare(Members<Transition>& m);
    };
    struct AnimEvent {
        float time = 0;  // normalised, 0..1; fires once per loop
        Event action;
        static void declare(Members<AnimEvent>& m);
    };
    struct State {
        std::string name;
        float duration = 1;
        bool loop = true;
        bool hasTint = false;
        Color tintFrom = Color::white();
        Color tintTo = Color::white();
        bool hasScale = false;
        Vec2 scaleFrom{1, 1};
        Vec2 scaleTo{1, 1};
        bool hasRotation = false;
        float rotationFrom = 0;
        float rotationTo = 0;
        std::vector<int> frames;  // sprite frames shown in turn
        std::vector<Transition> transitions;
        std::vector<AnimEvent> events;
        static void declare(Members<State>& m);
    };

    std::vector<State> states;
    std::string defaultState;  // the first state when empty
    Ref<Object> target;        // the object whose pose and sprite the states show; its own when unset
    std::vector<std::string> bools;
    std::vector<std::string> triggers;
    float speed = 1;
    // Advances on the fixed step instead of the frame: for a machine whose events or ends
    // the game acts on (an attack that fires), so that they come at the same step at every
    // frame rate. Its poses then change at the fixed steps too.
    bool fixedStep = false;

    // Unknown parameter names log a warning and change nothing.
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    // Stays set until a transition uses it, or it is reset.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool triggerSet(const std::string& name) const;
    // Enters a state from its start, whatever the transitions say.
    void play(const std::string& state);
    const std::string& currentStateName() const { return current_; }
    float normalizedTime() const;
    // The object the states show: `target`, else its own.
    Object& shown() const;

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    static void declare(Fields<Animator>& f);

private:
    const State* state(const std::string& name) const;
    void enter(const std::string& name);
    void apply(const State& s, float t);
    void restoreUnanimated(const State* from, const State& to);
    void fireEvents(const State& s, double from, double to);
    bool conditionsHold(const Transition& t) const;
    bool isBool(const std::string& name) const;
    bool isTrigger(const std::string& name) const;
    void ensureStarted();
    void advance();
    void warnOnce(const std::string& what);
    Transform& shownTransform() const { return shown().transform(); }
    SpriteRenderer* shownSprite() const;

    std::string current_;
    double stateTime_ = 0;    // seconds in the current state, speed applied
    double eventsUpTo_ = -1;  // normalised time whose events have fired
    uint64_t entries_ = 0;    // counts state entries, so an event that switches states ends the firing
    std::map<std::string, bool, std::less<>> boolValues_;
    std::map<std::string, bool, std::less<>> triggerValues_;
    Vec3 baseScale_{1, 1, 1};
    float baseRotation_ = 0;
    Color baseColor_ = Color::white();
    int baseFrame_ = -1;
    bool ready_ = false;
    std::vector<std::string> warned_;
};

}  // namespace eng
