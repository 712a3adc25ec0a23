#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

class Host : public Component {};

Routine waitThenMark(double seconds, int& mark) {
    co_await WaitSeconds{seconds};
    mark++;
}

struct Clocked : ::testing::Test {
    World w;
    Host& host = w.createObject("Host").addComponent<Host>();
    void run(double seconds) {
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) w.frame(1 / 60.0);
    }
};

}  // namespace

TEST_F(Clocked, FiveSecondsOfFixedStepsAreExactlyTwoHundredFifty) {
    int steps = 0;
    struct Counter : Component {
        int* n;
        void fixedUpdate() override { ++*n; }
    };
    w.createObject("C").addComponent<Counter>().n = &steps;
    run(5.0);
    EXPECT_EQ(w.time().gameMicros, 5'000'000);
    EXPECT_EQ(steps, 250);
}

TEST_F(Clocked, AWaitEndsOnTheFirstFrameAtOrPastItsTime) {
    int mark = 0;
    host.startRoutine(waitThenMark(1.0, mark));
    run(59.0 / 60);
    EXPECT_EQ(mark, 0);
    run(1.0 / 60);
    EXPECT_EQ(mark, 1);
}

TEST_F(Clocked, TimeScaleZeroHoldsWaitsAndFixedStepsButNotInputOrNextFrame) {
    int mark = 0, frames = 0, steps = 0, inputs = 0;
    struct Counter : Component {
        int* n;
        void fixedUpdate() override { ++*n; }
    };
    w.createObject("C").addComponent<Counter>().n = &steps;
    host.startRoutine(waitThenMark(0.5, mark));
    host.startRoutine([](int& f) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++f;
        }
    }(frames));
    w.setTimeScale(0);
    run(3.0);
    w.queueInput([&] { ++inputs; });
    w.frame(1 / 60.0);
    EXPECT_EQ(mark, 0);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(frames, 181);
    EXPECT_EQ(inputs, 1);
    w.setTimeScale(1);
    run(0.5);
    EXPECT_EQ(mark, 1);
}

TEST_F(Clocked, RoutinesStopByIdByKindAndWithTheirObjectButNotWhenInactive) {
    int a = 0, b = 0, c = 0, inactive = 0;
    RoutineId ia = host.startRoutine(waitThenMark(0.1, a), "A");
    host.startRoutine(waitThenMark(0.1, b), "B");
    host.startRoutine(waitThenMark(0.1, b), "B");
    EXPECT_EQ(host.runningRoutines("B"), 2u);
    host.stopRoutine(ia);
    host.stopRoutines("B");

    auto& other = w.createObject("Other").addComponent<Host>();
    other.startRoutine(waitThenMark(0.1, c));
    w.destroy(other.object());

    auto& sleeper = w.createObject("Sleeper").addComponent<Host>();
    sleeper.startRoutine(waitThenMark(0.1, inactive));
    sleeper.object().setActive(false);

    run(0.5);
    EXPECT_EQ(a + b + c, 0);
    EXPECT_EQ(inactive, 1);  // timers that switch effects off still end them
}

TEST_F(Clocked, InfiniteWaitsNeverEndAndConditionsAreCheckedEachFrame) {
    int never = 0, cond = 0;
    bool flag = false;
    host.startRoutine(waitThenMark(INFINITY, never));
    host.startRoutine([](bool& f, int& n) -> Routine {
        co_await WaitUntil{[&] { return f; }};
        ++n;
    }(flag, cond));
    run(2);
    EXPECT_EQ(cond, 0);
    flag = true;
    w.frame(1 / 60.0);
    EXPECT_EQ(cond, 1);
    run(1000);
    EXPECT_EQ(never, 0);
}

TEST_F(Clocked, AnErrorInARoutineEndsItAndIsLogged) {
    log::Capture cap;
    int after = 0;
    host.startRoutine([](int& n) -> Routine {
        co_await WaitSeconds{0.1};
        throw std::runtime_error("falta el texto");
        ++n;
    }(after));
    run(1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(cap.contains("falta el texto", log::Level::Error));
    EXPECT_EQ(host.runningRoutines(), 0u);
}

namespace {

// Counts its fixed steps; at step `at` it starts a wait of `seconds`, and makes an
// object whose first frame starts the same wait, as a spawner in the fixed step does.
// Each wait writes down the fixed clock and the steps seen when it ends.
struct Cuenta : Component {
    int steps = 0;
    int at = 3;
    double seconds = 0.1;
    struct Woke {
        int64_t clock;
        int steps;
        bool operator==(const Woke&) const = default;
    };
    std::vector<Woke> woke;
    Ref<Object> late;  // asked to go `seconds` after step `at`
    int lateGoneBy = -1;
    Routine waitAndNote() {
        co_await WaitSeconds{seconds};
        woke.push_back({time().fixedMicros, steps});
    }
    struct Made : Component {
        Cuenta* by = nullptr;
        void start() override { startRoutine(by->waitAndNote()); }
    };
    void fixedUpdate() override {
        ++steps;
        if (lateGoneBy < 0 && steps > at && (!late || late->destroyed())) lateGoneBy = steps;
        if (steps != at) return;
        startRoutine(waitAndNote());
        world().createObject("Made").addComponent<Made>().by = this;
        Object& l = world().createObject("Late");
        late = &l;
        world().destroy(l, seconds);
    }
};

}  // namespace

// What a timed wait does after it ends (a shot, a beam, a power-up running out) must
// meet the physics at the same step whatever the frame rate: it wakes right before
// the first fixed step whose time reaches its end, counted from the step it began
// in, also when it began in the first frame of an object that step made (which runs
// after the step at one rate, before the next step at another). Timed removals too.
TEST(RoutineClock, AWaitBegunInAFixedStepEndsAtTheSameStepAtEveryFrameRate) {
    for (double fps : {30.0, 50.0, 60.0, 144.0, 240.0}) {
        SCOPED_TRACE(fps);
        World w;
        auto& c = w.createObject("C").addComponent<Cuenta>();
        while (c.woke.size() < 2 && w.time().gameMicros < 2'000'000) w.frame(1 / fps);
        // Begun at step 3 (clock 60 ms); 0.1 s later is the step at 160 ms, before its fixedUpdate.
        const Cuenta::Woke expected{160'000, 7};
        EXPECT_EQ(c.woke, (std::vector<Cuenta::Woke>{expected, expected}));
        // A timed removal counts the same way: gone before that step's fixedUpdate.
        EXPECT_EQ(c.lateGoneBy, 8);
    }
}

// Outside the fixed steps (a click, a frame step) a wait counts from the frame's game
// time and still wakes on the fixed clock: never before its time, at most a step after.
TEST(RoutineClock, AWaitBegunInAFrameStepNeverEndsEarly) {
    struct EnUpdate : Component {
        bool go = false;
        int64_t begun = -1, ended = -1;
        void update() override {
            if (!go || begun >= 0) return;
            begun = time().gameMicros;
            startRoutine([](EnUpdate& self) -> Routine {
                co_await WaitSeconds{1.0};
                self.ended = self.time().gameMicros;
            }(*this));
        }
    };
    for (double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        World w;
        auto& u = w.createObject("U").addComponent<EnUpdate>();
        for (int i = 0; i < 7; ++i) w.frame(1 / fps);  // begin off the fixed steps' grid
        u.go = true;
        w.frame(1 / fps);
        ASSERT_NE(u.begun % Time::kFixedStepMicros, 0);
        while (u.ended < 0 && w.time().gameMicros < 3'000'000) w.frame(1 / fps);
        EXPECT_GE(u.ended, u.begun + 1'000'000);
        EXPECT_LT(u.ended, u.begun + 1'000'000 + Time::kFixedStepMicros + static_cast<int64_t>(1e6 / fps) + 1);
    }
}
