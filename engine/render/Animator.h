#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

// A small state machine. What a state shows (tint, scale, rotation, sprite
// frame) is data; transitions fire on bool and trigger parameters or at the
// end of a state; events at a normalised time call a bound component method.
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
        bool hasExitTime = false;  // also wait for the state's end
        static void declare(Members<Transition>& m);
    };
    struct AnimEvent {
        float time = 0;  // normalised, 0..1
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
    std::string defaultState;
    std::vector<std::string> bools;
    std::vector<std::string> triggers;
    float speed = 1;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    void play(const std::string& state);
    const std::string& currentStateName() const { return current_; }
    float normalizedTime() const;

    void awake() override;
    void update() override;
    static void declare(Fields<Animator>& f);

private:
    const State* state(const std::string& name) const;
    void enter(const std::string& name);
    void apply(const State& s, float t);
    std::string current_;
    float stateTime_ = 0;
    std::map<std::string, bool> boolValues_;
    std::map<std::string, bool> triggerValues_;
    Vec3 baseScale_{1, 1, 1};
    float baseRotation_ = 0;
};

}  // namespace eng
