// Lookups by type and tag read the world's indexes; what they find, and in which
// order, must stay what a walk over every object would find, through objects and
// components coming and going, activation, tags changing and copies.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// Deriving from Base makes one Derived component answer two lookups, by Base and by Derived, while
// Other answers neither.
class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};

// The test draws tags with pick(3), so that bound has to follow the length of this array.
const char* const kTags[] = {"Untagged", "Estrella", "Enemigo"};

// What a walk over the world in creation order finds (the lookups' contract).
template <typename T>
std::vector<T*> walkByType(const World& w, bool includeInactive) {
    std::vector<T*> out;
    for (auto& o : w.objects()) {
        // Destroyed objects stay listed in objects() until a frame flushes them, so the walk has
        // to leave them out itself.
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        // An object with two matching components gives two entries, so results are ordered by
        // object first and by component within it.
        for (auto* c : o->getComponents<T>()) out.push_back(c);
    }
    return out;
}

// Takes no inactive flag, because the tag lookups offer none: an object under an inactive parent
// does not match.
std::vector<Object*> walkByTag(const World& w, const std::string& tag) {
    std::vector<Object*> out;
    for (auto& o : w.objects())
        if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

template <typename T>
void expectSameByType(const World& w, const std::string& when) {
    for (bool inactive : {false, true}) {
        auto walked = walkByType<T>(w, inactive);
        // Compares vectors of pointers, so a right set in the wrong order fails as well.
        EXPECT_EQ(w.findObjectsOfType<T>(inactive), walked) << when << (inactive ? " (inactive too)" : "");
        EXPECT_EQ(w.findObjectOfType<T>(inactive), walked.empty() ? nullptr : walked.front()) << when;
    }
}

void expectSameLookups(const World& w, const std::string& when) {
    expectSameByType<Base>(w, when);
    expectSameByType<Derived>(w, when);
    expectSameByType<Other>(w, when);
    for (const char* tag : kTags) {
        auto walked = walkByTag(w, tag);
        EXPECT_EQ(w.findObjectsWithTag(tag), walked) << when << " tag " << tag;
        EXPECT_EQ(w.findWithTag(tag), walked.empty() ? nullptr : walked.front()) << when << " tag " << tag;
    }
}

TEST(WorldIndex, LookupsFindWhatAWalkFindsThroughEveryKindOfChange) {
    log::Capture quiet;
    World w;
    // The fixed seed makes the step number in a failure message lead back to the same sequence of
    // changes.
    std::mt19937 rng(11);
    // n must be above zero, since it is a divisor; callers check for an empty list before drawing.
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    auto live = [&] {
        std::vector<Object*> out;
        for (auto& o : w.objects())
            if (!o->destroyed()) out.push_back(o.get());
        return out;
    };
    // Asked once before anything exists, so the classes met later are judged on arrival.
    expectSameLookups(w, "empty world");
    for (int step = 0; step < 600; ++step) {
        // Collected anew at each step, because a frame may have flushed objects that an older list
        // still points to.
        auto objects = live();
        Object* some = objects.empty() ? nullptr : objects[pick(objects.size())];
        std::string what;
        switch (pick(9)) {
            case 0:
            case 1: {
                // The draw happens only when there is an object to serve as parent; about half of
                // the later objects then become children, possibly of an inactive parent.
                Object& o = w.createObject("o" + std::to_string(step), some && pick(2) ? some : nullptr);
                o.setTag(kTags[pick(3)]);
                what = "create";
                break;
            }
            case 2:
                if (!some) break;
                // Added later to an older object: its place is among that object's.
                if (pick(3) == 0) some->addComponent<Base>();
                else if (pick(2)) some->addComponent<Derived>();
                else some->addComponent<Other>();
                what = "add component";
                break;
            case 3:
                if (!some || some->components().empty()) break;
                w.destroy(*some->components()[pick(some->components().size())]);
                what = "remove component";
                break;
            case 4:
                if (some) w.destroy(*some);
                what = "destroy";
                break;
            case 5:
                // Flips the object's own flag, while the lookups go by activeInHierarchy, so one
                // toggle can change the results for a whole subtree.
                if (some) some->setActive(!some->activeSelf());
                what = "toggle active";
                break;
            case 6:
                if (some) some->setTag(kTags[pick(3)]);
                what = "retag";
                break;
            case 7:
                if (some) w.instantiate(*some);
                what = "copy";
                break;
            case 8:
                w.frame(1.0 / 60);  // the removal flush
                what = "frame";
                break;
        }
        // Runs after every step, not just after frames, so removals still waiting for the flush
        // are compared too.
        expectSameLookups(w, "after step " + std::to_string(step) + " (" + what + ")");
        // Stops at the first mismatch; later steps would work on the same diverged state and bury
        // the step that caused it.
        if (testing::Test::HasFailure()) return;
    }
}

TEST(WorldIndex, ExactTypeLookupSkipsDerivedClassesAndRemovedComponents) {
    World w;
    Object& a = w.createObject("A");
    a.addComponent<Derived>();
    Object& b = w.createObject("B");
    Base& base = b.addComponent<Base>();
    EXPECT_EQ(w.findObjectOfExactType(typeid(Base)), &base);
    // A was created first and its Derived counts as a Base, so this lookup answers with A's
    // component where the exact one passed over it to reach B's.
    EXPECT_EQ(w.findObjectOfType<Base>(), a.getComponent<Base>());
    b.setActive(false);
    EXPECT_EQ(w.findObjectOfExactType(typeid(Base)), nullptr);
    EXPECT_EQ(w.findObjectOfExactType(typeid(Base), true), &base);
    w.destroy(base);
    // No frame has run since the destroy: a removed component leaves the lookup at once, even when
    // inactive ones are asked for.
    EXPECT_EQ(w.findObjectOfExactType(typeid(Base), true), nullptr);
}

}  // namespace
