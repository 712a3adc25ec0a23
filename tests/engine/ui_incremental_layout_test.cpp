// The UI lays out again only what changed since its last layout. Two copies of
// one UI get the same changes: one is laid out as the game does, the other laid
// out whole every time; after each change both must place every node alike.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

// A small UI with something of every kind the layout reads: nested rectangles, a
// grouping node without a rectangle, groups (one sized by a fitter from children a
// group of its own lines up, inside another group), a scroll view whose content a
// fitter sizes, a slider, a safe area, a scaled node, a label, a second canvas
// drawn over the first, and objects off every canvas.
struct Ui {
    // The world is declared before the UI system, so it is built first and destroyed last; the
    // system is constructed from it. A test keeps two of these structs side by side, each with a
    // world of its own, so a change applied to one cannot reach the other.
    World world;
    UiSystem ui{world};
    // These point into the world, which holds the objects, and they are not cleared when a change
    // destroys one. A change that destroys an object through such a pointer is therefore marked
    // `once`, so that it never runs twice on the same Ui.
    Object *canvas, *panel, *list, *a, *b, *c, *label, *row, *r1, *r2, *view, *mask, *content, *volume, *fill, *handle,
        *safe, *scaled, *plain, *overlay, *badge, *outside, *spare;
    std::vector<Object*> items;

    Ui() {
        ui.setScreenSize(1080, 1920);
        canvas = &world.createObject("Canvas");
        canvas->addComponent<Canvas>().match = 0.5f;
        panel = &rect(*canvas, "Panel", {0.1f, 0.1f}, {0.9f, 0.9f}, {-20, -40}, {5, 10});
        panel->addComponent<Image>();
        list = &rect(*panel, "List", {0, 1}, {0, 1}, {500, 1200}, {20, -20}, {0, 1});
        auto& g = list->addComponent<VerticalLayoutGroup>();
        g.spacing = 12;
        g.padding = {10, 10, 8, 8};
        g.childControlWidth = true;
        a = &rect(*list, "A", {0, 1}, {0, 1}, {100, 60});
        b = &rect(*list, "B", {0, 1}, {0, 1}, {100, 90}, {0, 0}, {0.2f, 0.8f});
        c = &rect(*list, "C", {0, 1}, {0, 1}, {100, 40});
        label = &rect(*c, "Label", {0, 0}, {1, 1});
        label->addComponent<Text>().text = "3";
        row = &rect(*list, "Row", {0, 1}, {0, 1}, {10, 70});
        auto& h = row->addComponent<HorizontalLayoutGroup>();
        h.spacing = 4;
        h.childControlHeight = true;
        row->addComponent<ContentSizeFitter>().horizontalFit = true;
        r1 = &rect(*row, "R1", {0, 1}, {0, 1}, {50, 10});
        r2 = &rect(*row, "R2", {0, 1}, {0, 1}, {70, 10});

        view = &rect(*panel, "View", {0.5f, 0}, {1, 0.5f}, {-10, -10});
        view->addComponent<Image>();
        auto& sv = view->addComponent<ScrollView>();
        mask = &rect(*view, "Mask", {0, 0}, {1, 1}, {-20, -20});
        // The view works on two rectangles further down: the mask is the window, and the content
        // under it is what moves. Changes to either have to reach the view's layout, though they
        // are made on other objects.
        sv.viewport = mask->getComponent<RectTransform>();
        content = &rect(*mask, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
        content->addComponent<VerticalLayoutGroup>().spacing = 6;
        // Both anchors of Content lie on the mask's top edge, so its height starts at zero and has
        // to come from the fitter. Six items of 150 with five gaps of 6 stack to 930, before any
        // padding.
        content->addComponent<ContentSizeFitter>().verticalFit = true;
        sv.content = content->getComponent<RectTransform>();
        sv.horizontal = false;
        for (int i = 0; i < 6; ++i) items.push_back(&rect(*content, "Item" + std::to_string(i), {0, 1}, {0, 1}, {200, 150}));

        volume = &rect(*panel, "Volume", {0, 0}, {0.5f, 0}, {0, 60}, {0, 100});
        auto& sl = volume->addComponent<Slider>();
        Object& track = rect(*volume, "Track", {0, 0}, {1, 1}, {-20, 0});
        fill = &rect(track, "Fill", {0, 0}, {0, 1});
        handle = &rect(track, "Handle", {0, 0}, {0, 1}, {30, 0});
        // The slider drives these two rectangles from its value. Fill starts with both anchors on
        // the left edge, so it has no width until the slider has placed it.
        sl.fillRect = fill->getComponent<RectTransform>();
        sl.handleRect = handle->getComponent<RectTransform>();
        sl.setValue(0.25f);

        safe = &rect(*canvas, "Safe", {0, 0}, {1, 1});
        safe->addComponent<SafeArea>();
        rect(*safe, "Bar", {0, 1}, {1, 1}, {0, 100}, {0, 0}, {0.5f, 1});
        scaled = &rect(*safe, "Scaled", {1, 0}, {1, 0}, {80, 80}, {-60, 60}, {1, 0});
        plain = &world.createObject("Plain", panel);  // no rectangle: fills its parent
        rect(*plain, "Corner", {1, 1}, {1, 1}, {40, 40}, {-20, -20});

        overlay = &world.createObject("Overlay");
        overlay->addComponent<Canvas>().sortingOrder = 1;
        badge = &rect(*overlay, "Badge", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 120}, {0, 400});
        // Outside has no Canvas above it, so neither it nor Spare gets a node, even though Spare
        // has a rectangle. Later changes move objects in and out of here to test entering and
        // leaving the layout.
        outside = &world.createObject("Outside");
        spare = &world.createObject("Spare", outside);
        spare->addComponent<RectTransform>().sizeDelta = {120, 30};
    }

    // Forwards to the builder the UiTest fixture uses, with this struct's own world. The changes
    // call it too, to add rectangles after the first layout.
    Object& rect(Object& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size = {0, 0},
                 Vec2 at = {0, 0}, Vec2 pivot = {0.5f, 0.5f}) {
        return uitest::anchoredRect(world, parent, name, anchorMin, anchorMax, size, at, pivot);
    }
};

// Dereferences without a check, so the object must have a RectTransform. Plain starts without one,
// and the change that removes its rectangle looks the component up itself and tests it for null.
RectTransform& rt(Object* o) { return *o->getComponent<RectTransform>(); }

// Lays out until a layout changes nothing more (a fitter over a group takes a
// second pass); `whole` lays out everything each time.
void settle(UiSystem& ui, bool whole) {
    // Six rounds is the upper limit. A partial layout stops at the first call that adds no pass:
    // if a change needs two passes, the third call leaves the counter alone and returns. With
    // `whole` set there is no early return, so six full layouts run every time.
    for (int i = 0; i < 6; ++i) {
        size_t before = ui.layoutPasses();
        if (whole) ui.forgetLayout();
        ui.updateLayout();
        if (!whole && ui.layoutPasses() == before) return;
    }
}

// The two copies live in different worlds, so their object pointers never match; the path is what
// can be compared between them. A null object becomes "-".
std::string pathOf(const Object* o) { return o ? o->path() : "-"; }

// First checks the partly laid out copy against itself, lookup against node list, and then against
// the other copy node by node. Settle both before calling: rectOf can lay out by itself, and
// pending changes would then be taken up in the middle of the comparison. A failed ASSERT leaves
// this function alone, so callers test HasFailure afterwards.
void expectSamePlacements(Ui& incremental, Ui& whole, const std::string& after) {
    const auto& got = incremental.ui.nodes();
    const auto& want = whole.ui.nodes();
    // Every object is found where the layout put it, and one off the canvases nowhere.
    for (const auto& o : incremental.world.objects()) {
        // A destroyed object can stay in the world's list until a frame removes it. It is neither
        // on a canvas nor properly off one, so the lookup is not tested for it.
        if (o->destroyed()) continue;
        bool on = false;
        for (const auto& n : got) on |= n.object == o.get();
        if (!on) {
            // An object without a node must make the lookup throw. This catches a placement kept
            // from before the object was hidden or moved off the canvases.
            EXPECT_THROW(incremental.ui.rectOf(*o), Error) << o->path() << " is on no canvas, after " << after;
            continue;
        }
        const Rect r = incremental.ui.rectOf(*o);
        bool found = false;
        // Object and rectangle must match on the same node. Comparing the object alone would miss
        // a lookup that answers with an outdated place or with the rectangle of another node,
        // which is a risk when nodes are added or removed earlier in the list.
        for (const auto& n : got) found |= n.object == o.get() && n.rect.x == r.x && n.rect.y == r.y && n.rect.w == r.w && n.rect.h == r.h;
        EXPECT_TRUE(found) << o->path() << " is looked up at its own node, after " << after;
    }
    // An ASSERT, because the loop below indexes both lists by the same position.
    ASSERT_EQ(got.size(), want.size()) << "after " << after;
    for (size_t i = 0; i < got.size(); ++i) {
        const auto& g = got[i];
        const auto& w = want[i];
        const std::string what = "node " + std::to_string(i) + " " + pathOf(w.object) + " after " + after;
        // Stops at the first node that stands for a different object. From there on the lists are
        // out of step, and the remaining comparisons would report nothing useful.
        ASSERT_EQ(pathOf(g.object), pathOf(w.object)) << what;
        EXPECT_EQ(g.parent, w.parent) << what;
        EXPECT_EQ(g.end, w.end) << what;
        EXPECT_EQ(g.visible, w.visible) << what;
        EXPECT_EQ(g.viewport, w.viewport) << what;
        EXPECT_EQ(g.clipped, w.clipped) << what;
        // Exactly: the same arithmetic on the same values.
        auto same = [&](Rect x, Rect y, const char* which) {
            // The fixture's expectRect allows 0.01 either way. Here a tolerance would hide small
            // differences that build up when a part is laid out again from older results.
            EXPECT_TRUE(x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h)
                << which << " " << x.x << "," << x.y << " " << x.w << "x" << x.h << " instead of " << y.x << ","
                << y.y << " " << y.w << "x" << y.h << " at " << what;
        };
        same(g.rect, w.rect, "rect");
        // The clip rectangle is compared when the node is clipped; otherwise its contents carry no
        // meaning for the placement.
        if (w.clipped) same(g.clip, w.clip, "clip");
        EXPECT_TRUE(g.scale == w.scale && g.offsetScale == w.offsetScale) << what;
        const auto* gr = g.object->getComponent<RectTransform>();
        const auto* wr = w.object->getComponent<RectTransform>();
        // Either both objects have a rectangle or neither has, so testing `gr` alone is enough
        // before both are read.
        ASSERT_EQ(gr == nullptr, wr == nullptr) << what;
        if (gr) {
            // Groups and sliders write into the rectangles they control, so the stored values are
            // part of the result. Two copies could agree on the screen now and still drift apart
            // at the next layout if these differed.
            EXPECT_TRUE(gr->anchorMin == wr->anchorMin && gr->anchorMax == wr->anchorMax && gr->pivot == wr->pivot &&
                        gr->sizeDelta == wr->sizeDelta && gr->anchoredPosition == wr->anchoredPosition)
                << "rectangle values at " << what;
        }
    }
}

// One step applied to both copies. `apply` must therefore depend on nothing but the Ui it is
// given, or the copies would diverge for reasons unrelated to layout. `what` appears in failure
// messages and also serves as the key by which the random test recognises a `once` change that has
// already run.
struct Change {
    const char* what;
    std::function<void(Ui&)> apply;
    bool local;         // lays out a part only
    bool once = false;  // removes what it names
};

// Every kind of change the layout reads, each applied to what the ones before left.
const std::vector<Change>& changes() {
    // Built on the first call and shared by the tests; no entry captures anything, so they can be
    // applied to any number of Uis. The order matters for the ordered test, where a later entry
    // may undo an earlier one. The random test draws them in any order, so a new entry must also
    // cope with finding its objects hidden, moved or switched off.
    static const std::vector<Change> all = {
        {"a move", [](Ui& u) { rt(u.badge).anchoredPosition = {30, 420}; }, true},
        {"a move inside a group (the group puts it back)", [](Ui& u) { rt(u.b).anchoredPosition = {300, 300}; }, true},
        {"a resize in a group", [](Ui& u) { rt(u.a).sizeDelta = {100, 95}; }, true},
        {"a resize under the group above", [](Ui& u) { rt(u.r1).sizeDelta = {85, 10}; }, true},
        {"a resize of a panel", [](Ui& u) { rt(u.panel).sizeDelta = {-60, -40}; }, true},
        {"a lower anchor", [](Ui& u) { rt(u.view).anchorMin = {0.4f, 0.05f}; }, true},
        {"an upper anchor", [](Ui& u) { rt(u.view).anchorMax = {0.95f, 0.6f}; }, true},
        {"a pivot", [](Ui& u) { rt(u.scaled).pivot = {0.5f, 0.5f}; }, true},
        {"a pivot in a group", [](Ui& u) { rt(u.c).pivot = {1, 0}; }, true},
        {"a child hidden in a group", [](Ui& u) { u.b->setActive(false); }, true},
        {"a child shown again", [](Ui& u) { u.b->setActive(true); }, true},
        {"a panel hidden", [](Ui& u) { u.panel->setActive(false); }, true},
        {"a panel shown", [](Ui& u) { u.panel->setActive(true); }, true},
        {"a canvas hidden", [](Ui& u) { u.overlay->setActive(false); }, false},
        {"a canvas shown", [](Ui& u) { u.overlay->setActive(true); }, false},
        {"a group switched off", [](Ui& u) { u.list->getComponent<VerticalLayoutGroup>()->setEnabled(false); }, true},
        {"a group switched on", [](Ui& u) { u.list->getComponent<VerticalLayoutGroup>()->setEnabled(true); }, true},
        {"a group's spacing", [](Ui& u) { u.list->getComponent<VerticalLayoutGroup>()->spacing = 3; }, true},
        {"a group's padding", [](Ui& u) { u.list->getComponent<VerticalLayoutGroup>()->padding.top = 30; }, true},
        {"a group's alignment", [](Ui& u) {
             u.content->getComponent<VerticalLayoutGroup>()->childAlignment = static_cast<int>(ChildAlignment::UpperRight);
         }, true},
        {"a group's control of its children", [](Ui& u) {
             u.row->getComponent<HorizontalLayoutGroup>()->childControlHeight = false;
         }, true},
        {"a group's expansion", [](Ui& u) { u.list->getComponent<VerticalLayoutGroup>()->childForceExpand = true; }, true},
        {"a fitter's axes", [](Ui& u) { u.row->getComponent<ContentSizeFitter>()->horizontalFit = false; }, true},
        {"a fitter's axes again", [](Ui& u) { u.row->getComponent<ContentSizeFitter>()->horizontalFit = true; }, true},
        {"a fitter switched off", [](Ui& u) { u.row->getComponent<ContentSizeFitter>()->setEnabled(false); }, true},
        {"a child resized under it", [](Ui& u) {
             // Adds to the width instead of setting it, so drawing this change again in a random
             // run still changes something. It comes while the fitter is off, which leaves the row
             // with a stale width for the next entry to correct.
             for (Object* o : u.row->transform().children()) rt(o).sizeDelta.x += 25;
         }, true},
        {"the fitter switched on", [](Ui& u) { u.row->getComponent<ContentSizeFitter>()->setEnabled(true); }, true},
        {"a mask resized", [](Ui& u) { rt(u.mask).sizeDelta = {-60, -80}; }, true},
        {"a safe area switched off", [](Ui& u) {
             // The component goes off before the anchor is written, so the new value belongs to a
             // plain rectangle that the safe area no longer governs.
             u.safe->getComponent<SafeArea>()->setEnabled(false);
             rt(u.safe).anchorMin = {0.2f, 0.2f};
         }, true},
        {"a child added to a group", [](Ui& u) { u.rect(*u.list, "D", {0, 1}, {0, 1}, {10, 33}); }, true},
        {"a child added under a grouping node", [](Ui& u) { u.rect(*u.plain, "E", {0, 0}, {0, 0}, {10, 10}, {40, 40}); }, true},
        {"a copy of a subtree", [](Ui& u) { u.world.instantiate(*u.c, std::nullopt, std::nullopt, u.content); }, true},
        {"a rectangle added to an object", [](Ui& u) { u.plain->addComponent<RectTransform>().sizeDelta = {-100, -100}; }, true},
        {"a rectangle removed (at the end of the frame)", [](Ui& u) {
             // In a random run Plain may have no rectangle at this point, hence the test.
             // Destruction is deferred, and the frame that follows carries it out, so the layout
             // then sees Plain as a grouping node again.
             if (auto* r = u.plain->getComponent<RectTransform>()) u.world.destroy(*r);
             u.world.frame(1.0 / 60);
         }, true},
        {"a reparenting between groups", [](Ui& u) { u.c->transform().setParent(u.content, false); }, true},
        {"a reparenting off the canvases", [](Ui& u) { u.a->transform().setParent(u.outside, false); }, true},
        {"a reparenting onto a canvas", [](Ui& u) { u.spare->transform().setParent(u.row, false); }, true},
        {"one child taken out of a group and another put in", [](Ui& u) {
             // The number of children stays the same, so a count alone would not reveal the
             // change. In the ordered run A is already under Outside: B leaves List, A comes in,
             // and List still has three children.
             Object* first = u.list->transform().children().front();
             first->transform().setParent(u.outside, false);
             u.outside->transform().children().front()->transform().setParent(u.list, false);
         }, true},
        {"a child added to one part and another taken off the canvases from a later one", [](Ui& u) {
             // Two edits at different depths of the tree before a single layout. The new node goes
             // in under List, and the one that leaves comes from Content, further on, so the nodes
             // between them shift while both ends change.
             u.rect(*u.list, "F", {0, 1}, {0, 1}, {10, 21});
             u.content->transform().children().back()->transform().setParent(u.outside, false);
         }, true},
        {"a reparenting to the other canvas", [](Ui& u) { u.a->transform().setParent(u.badge, false); }, true},
        {"a text changed (nothing to lay out)", [](Ui& u) {
             if (auto* t = u.label->getComponent<Text>()) t->text = "123456789";
         }, true},
        {"a scale", [](Ui& u) { u.scaled->transform().setLocalScale({1.5f, 0.5f, 1}); }, true},
        {"a scale to nothing over a fitted row", [](Ui& u) { u.row->transform().setLocalScale({0, 1, 1}); }, true},
        {"the scale back", [](Ui& u) { u.row->transform().setLocalScale({1, 1, 1}); }, true},
        {"a slider's value", [](Ui& u) { u.volume->getComponent<Slider>()->setValue(0.8f); }, true},
        {"a slider's range", [](Ui& u) { u.volume->getComponent<Slider>()->maxValue = 4; }, true},
        {"a slider's lower end", [](Ui& u) { u.volume->getComponent<Slider>()->minValue = -1; }, true},
        {"a slider's fill moved by hand (the slider puts it back)", [](Ui& u) { rt(u.fill).anchorMax = {0.9f, 1}; }, true},
        {"a slider's direction", [](Ui& u) {
             u.volume->getComponent<Slider>()->direction = static_cast<int>(SliderDirection::RightToLeft);
         }, true},
        {"a scroll position asked for", [](Ui& u) { u.view->getComponent<ScrollView>()->setVerticalNormalizedPosition(0.3f); }, true},
        {"scroll content shrunk (the view keeps it in bounds)", [](Ui& u) {
             // An item and its gap take 150 + 6 = 156, so losing two shortens the content by 312.
             // A scroll position that was valid before may now lie beyond the end.
             u.world.destroy(*u.items[5]);
             u.world.destroy(*u.items[4]);
             u.world.frame(1.0 / 60);
         }, true, true},
        {"scroll content moved past its end", [](Ui& u) { rt(u.content).anchoredPosition.y = 5000; }, true},
        {"an object removed (at the end of the frame)", [](Ui& u) {
             // The row's fitter has to shrink the row once the object is gone, and the list above
             // it has to follow.
             u.world.destroy(*u.r2);
             u.world.frame(1.0 / 60);
         }, true, true},
        {"an object on its way out", [](Ui& u) { u.world.destroy(*u.items[0]); }, true, true},
        {"the removal done", [](Ui& u) { u.world.frame(1.0 / 60); }, true},
        {"a loose object on its way out", [](Ui& u) {
             // No frame follows, so the next layout meets an object that is marked destroyed but
             // still in the world, and must already leave it out.
             if (Object* corner = u.plain->transform().find("Corner")) u.world.destroy(*corner);
         }, true, true},

        {"a canvas drawn under the other", [](Ui& u) { u.overlay->getComponent<Canvas>()->sortingOrder = -1; }, false},
        {"a canvas added", [](Ui& u) {
             // A random run can draw this several times and end up with several canvases of the
             // same name. The comparison copes, because it goes by position in the node list as
             // well as by path.
             Object& o = u.world.createObject("Third");
             o.addComponent<Canvas>();
             u.rect(o, "Note", {0, 0}, {1, 0}, {0, 80}, {0, 40});
         }, false},
        {"a canvas put inside another", [](Ui& u) { u.overlay->transform().setParent(u.panel, false); }, false},
        {"a nested canvas taken out again", [](Ui& u) { u.overlay->transform().setParent(nullptr, false); }, false},
        {"the screen resized", [](Ui& u) { u.ui.setScreenSize(960, 540); }, false},
        {"a canvas fitted to its frame turned", [](Ui& u) { u.canvas->getComponent<Canvas>()->fitTurnedFrame = true; }, false},
        // Below the cap of the turned frame, the match tells.
        {"a canvas following the height", [](Ui& u) { u.canvas->getComponent<Canvas>()->match = 1; }, false},
        {"a safe area", [](Ui& u) { u.ui.setSafeArea({40, 0, 880, 520}); }, false},
        {"the safe area switched on", [](Ui& u) { u.safe->getComponent<SafeArea>()->setEnabled(true); }, true},
        {"the screen resized back", [](Ui& u) {
             // The safe area was given for a 960 x 540 screen and reaches to 40 + 880 = 920
             // across, well past a width of 540, so it is cleared together with the resize.
             u.ui.clearSafeArea();
             u.ui.setScreenSize(540, 960);
         }, false},
    };
    return all;
}

}  // namespace

// Walks through the list once, in order, on the same two copies, so each comparison also covers
// what earlier changes left behind. Besides equal placements it requires that a change marked
// `local` costs less than a full layout.
TEST(UiIncrementalLayout, EveryKindOfChangeLeavesThePlacementsOfALayoutOfEverything) {
    Ui incremental, whole;
    settle(incremental.ui, false);
    settle(whole.ui, true);
    expectSamePlacements(incremental, whole, "the first layout");
    for (const Change& c : changes()) {
        c.apply(incremental);
        c.apply(whole);
        const size_t nodes = incremental.ui.nodes().size();
        const size_t before = incremental.ui.nodesLaidOut();
        settle(incremental.ui, false);
        settle(whole.ui, true);
        expectSamePlacements(incremental, whole, c.what);
        if (c.local) {
            // The difference adds up all the passes settle made. A change that needs two passes
            // must still lay out fewer nodes over both together than the UI holds.
            EXPECT_LT(incremental.ui.nodesLaidOut() - before, nodes) << c.what << ": a part is laid out, not all";
        }
        // Later changes build on this state, so going on after a mismatch would report the same
        // fault again and again.
        if (::testing::Test::HasFailure()) return;
    }
}

// The same changes in a random order, many times over, with several between layouts
// and layouts asked for in between (a query after each change, as the game makes).
TEST(UiIncrementalLayout, RandomRunsOfChangesLeaveThePlacementsOfALayoutOfEverything) {
    const auto& all = changes();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // New copies for every seed, since the changes destroy objects for good. They are not
        // settled first, so the first layout of a run already includes one or more changes.
        Ui incremental, whole;
        // The standard fixes the sequence this generator gives for a seed, and the draws use plain
        // remainders instead of library distributions, whose results may vary. A seed named in a
        // failure therefore repeats the same run elsewhere.
        std::mt19937 random(seed);
        std::string done;
        for (int step = 0; step < 60; ++step) {
            // Screen and canvas changes are told apart by the whole layout anyway: keep
            // most steps local.
            const Change& c = all[random() % all.size()];
            // This is a text search through the names applied so far. The name of a `once` change
            // must not occur inside another change's name, or it would be skipped without ever
            // having run.
            if (c.once && done.find(c.what) != std::string::npos) continue;
            c.apply(incremental);
            c.apply(whole);
            done += std::string(c.what) + "; ";
            // About one change in three gets no layout of its own, so several pile up and have to
            // be taken in together.
            if (random() % 3 == 0) continue;  // another change before the next layout
            // Half of the remaining steps ask the partial copy for a rectangle first, so its
            // layout starts from a query instead of from settle. The main canvas is asked because
            // no change hides, moves or destroys it, and so the lookup has an answer whatever ran
            // before.
            if (random() % 2) incremental.ui.rectOf(*incremental.canvas);
            settle(incremental.ui, false);
            settle(whole.ui, true);
            // The message carries the seed and every change applied so far, in order, which is
            // enough to replay the failure by hand.
            expectSamePlacements(incremental, whole, "seed " + std::to_string(seed) + ": " + done);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Pins down exact costs, where the tests above require no more than "less than everything". The
// queries do the work here: rectOf brings the layout up to date before it answers, so no
// updateLayout is needed after a change.
TEST(UiIncrementalLayout, AMoveLaysOutOnlyTheMovedSubtreeAndNothingLaysOutNothing) {
    Ui u;
    settle(u.ui, false);
    size_t before = u.ui.nodesLaidOut();
    u.ui.updateLayout();
    u.ui.rectOf(*u.badge);
    EXPECT_EQ(u.ui.nodesLaidOut(), before) << "nothing changed";
    // Scaled has no children and sits in no group, so its own node is the whole cost.
    rt(u.scaled).anchoredPosition = {-70, 70};
    u.ui.rectOf(*u.scaled);
    EXPECT_EQ(u.ui.nodesLaidOut() - before, 1u) << "a leaf moved";
    before = u.ui.nodesLaidOut();
    rt(u.b).sizeDelta = {100, 20};
    u.ui.rectOf(*u.b);
    // The group's node and what it lines up: List, A, B, C with its label, Row and
    // its two children.
    EXPECT_EQ(u.ui.nodesLaidOut() - before, 8u) << "a child of a group resized";
}
