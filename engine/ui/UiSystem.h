#pragma once
// The retained UI: lays out canvases, draws them over the world, and turns
// pointer and keyboard input into button, slider, scroll view and input
// field actions.
//
// Units. RectTransform values are reference pixels of their canvas with y
// up (anchor 0 is the bottom, a positive anchoredPosition.y moves up), as
// scene data is written; everything the system returns or takes (rectangles,
// pointer positions, the safe area) is screen pixels with y down.
//
// Input. pointerDown/Move/Up, keyDown/Up and textInput only queue; the queue
// is worked through in the world's input phase (onInput), in arrival order,
// whatever the time scale. A tap goes to the topmost object that takes
// pointer input (an Image or Text with raycastTarget, a Button, Slider,
// ScrollView or InputField, active and enabled, inside the masks of any
// scroll views above it); from there it goes to the nearest Button, Slider
// or InputField at or above that object, and drags to the nearest ScrollView.
// Something that takes input without acting on it (a panel) swallows it.
//
// Keys. While an input field has the focus every key goes to it. Otherwise a
// key down works the one KeyShortcut for that key whose target button a tap at
// the centre of its visible place would reach (so nothing drawn over it takes
// taps there) and, of those, the one drawn topmost; a key whose buttons no tap
// can reach does nothing, as does one for a button not on a canvas. A key
// already held does nothing more until it is released.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"

namespace eng {

class Renderer;
class Canvas;
class Button;
class Slider;
class InputField;
class Text;
class RectTransform;
class KeyShortcut;

class UiSystem : public System {
public:
    // The pointer id tap(), pointerDownOn() and pointerUpOn() use by default.
    static constexpr int kHarnessPointer = 1000;
    // Travel, in reference pixels, after which a press inside a scroll view
    // becomes a drag of the view (and the press is let go without a click).
    static constexpr float kDragThreshold = 20;

    // Joins `world` as a system; must be destroyed before the world.
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The UI of a world, if one was made for it.
    static UiSystem* of(const World& world);
    World& world() const { return *world_; }

    // ---- screen ----
    void setScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    // The safe area in screen pixels; the whole screen until one is set.
    void setSafeArea(Rect area) { safeArea_ = area; }
    void clearSafeArea() { safeArea_.reset(); }
    Rect safeArea() const;

    // ---- layout ----
    // Applies layout groups, fitters, safe areas, sliders and scroll bounds now.
    // A layout is made again only when something it reads changed since the last
    // one (a rectangle, scale, active or enabled flag, child, component, group,
    // fitter, canvas, slider value, scroll position, the screen or its safe area);
    // the labels' texts are not among them. Only the parts that changed are laid
    // out again: the subtree of a changed object, from the layout group, slider or
    // canvas above it that places it; everything else keeps its last placement,
    // which is what a layout of everything would give it again.
    void updateLayout();
    // The next layout lays out everything, as the first one does.
    void forgetLayout() { printed_ = false; }
    // How many layout passes have run, and how many objects they placed, for
    // tests of when and how much they lay out.
    size_t layoutPasses() const { return layoutPasses_; }
    size_t nodesLaidOut() const { return nodesLaidOut_; }
    // The rectangle of any object on a canvas (throws eng::Error otherwise).
    Rect rectOf(Object& object);
    Vec2 screenCenterOf(Object& object) { return rectOf(object).center(); }
    // Screen pixels per reference pixel at `object` (canvas scale times scales).
    Vec2 scaleOf(Object& object);
    // Both at once, for the price of one look at whether the layout is current (a walk over
    // every laid-out node).
    struct Placement {
        Rect rect;
        Vec2 scale;
    };
    Placement placementOf(Object& object);
    // The topmost object taking pointer input at `p`, or null.
    Object* hitTest(Vec2 p);
    std::optional<ScrollGeometry> scrollGeometry(const ScrollView& view);

    // ---- input, queued for the next input phase ----
    void pointerDown(int id, Vec2 screenPx);
    void pointerMove(int id, Vec2 screenPx);
    void pointerUp(int id, Vec2 screenPx);
    void keyDown(std::string keyName);  // SDL key names; case does not matter
    void keyUp(std::string keyName);
    void textInput(std::string utf8);
    // A mouse wheel turned at `screenPx`: `notches` as SDL counts them (y > 0 away from
    // the user, x > 0 to the right). The scroll view under the pointer moves kWheelStep
    // reference pixels a notch, as a drag would; one that scrolls only sideways takes
    // the wheel's turn sideways.
    void wheel(Vec2 screenPx, Vec2 notches);
    static constexpr float kWheelStep = 120;
    // A pointer down and up at the centre of `object` (as it is now).
    void tap(Object& object);
    void pointerDownOn(Object& object, int id = kHarnessPointer);
    void pointerUpOn(Object& object, int id = kHarnessPointer);

    // The button a key down would work now (no field being edited, the key not
    // held), or null: what the keyboard reaches, for tests and tools.
    Button* shortcutTarget(const std::string& keyName);

    // The field being edited; the app keeps SDL text input on while there is one.
    InputField* focusedField() const;
    bool wantsTextInput() const { return focusedField() != nullptr; }

    // ---- drawing ----
    // Draws every canvas, lowest sortingOrder first, each in hierarchy order
    // (children over parents). Adopts the renderer's size as the screen size.
    void draw(World& world, Renderer& renderer);

    // Handles the queued pointer and key input now, as the input phase does
    // (for input on the fixed-step clock, World::queueInputAt).
    void handleQueuedInput();

    void onInput(World& world) override;
    void onSceneChanged(World& world) override;

    // One laid-out object: every object on a canvas, in drawing order (a node's
    // subtree follows it), as the last layout left them.
    struct Node {
        Object* object = nullptr;
        Canvas* canvas = nullptr;
        int parent = -1;
        int end = 0;            // one past the last node of this subtree
        Rect rect;
        Vec2 scale{1, 1};       // for this node's content and children
        Vec2 offsetScale{1, 1}; // for this node's own anchoredPosition and sizeDelta
        Rect clip;
        bool clipped = false;
        bool visible = false;
        bool viewport = false;
        unsigned roles = 0;     // the UI roles of its components (see UiSystem.cpp)
        LifeFlag alive;         // its object's
        uint32_t printAt = 0, printLen = 0;  // what the layout read of it, in print_
    };
    // The nodes, laid out first where anything changed (for tests and tools).
    const std::vector<Node>& nodes() {
        layout();
        return nodes_;
    }

private:
    struct Targets {
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<InputField> field;
        Ref<ScrollView> scroll;
    };
    struct Pointer {
        Targets targets;
        bool pressed = false;
        bool dragging = false;
        Vec2 down;
        Vec2 last;
    };
    struct Queued {
        enum Kind { Down, Move, Up, KeyDown, KeyUp, Text, Wheel } kind;
        int id = 0;
        Vec2 at;
        std::string text;
        Vec2 amount;  // wheel notches
    };

    void layout();
    void layoutPass();
    bool placeScrollContents(std::vector<int>& movedContents);
    template <typename Sink>
    void printNode(const Node& n, Sink& sink) const;
    bool frameAsLastLeft() const;
    std::vector<Canvas*> rootCanvases() const;
    bool findChanges(std::vector<int>& changed) const;
    int layoutRootOf(int node) const;
    bool layoutRoots(std::vector<int>& nodes) const;
    std::vector<int> relayout(std::vector<int> roots, std::vector<int>* follow);
    std::vector<uint32_t> printsOf(int from, int to) const;
    void rememberInputs();
    void listScrolls();
    void visit(Object& o, int parent, Canvas* canvas, const Rect& parentRect, Vec2 parentScale,
               std::optional<Rect> clip, bool visible, bool root);
    const Node* nodeOf(const Object& o) const;
    std::optional<ScrollGeometry> geometryFromNodes(const ScrollView& view) const;
    int hitIndex(Vec2 p) const;
    Targets targetsAt(Vec2 p);
    // The button's draw rank when a tap at its place reaches it, else -1.
    int reachableRank(Button& button);
    KeyShortcut* shortcutFor(const std::string& keyName);
    Rect trackOf(Slider& slider);

    void handle(const Queued& e);
    void handleDown(int id, Vec2 p);
    void handleMove(int id, Vec2 p);
    void handleUp(int id, Vec2 p);
    void handleKeyDown(const std::string& key);
    void handleKeyUp(const std::string& key);
    void handleWheel(Vec2 p, Vec2 notches);
    void focus(InputField* field);
    void followFinger(ScrollView& view, float dt);
    void glide(float dt);

    void drawNode(const Node& n, Renderer& r, const std::string& assetsRoot);
    float fittedFontSize(Text& t, const Node& n, Renderer& r);

    World* world_;
    int width_ = 1080;
    int height_ = 1920;
    std::optional<Rect> safeArea_;

    std::vector<Node> nodes_;
    std::unordered_set<const Object*> viewports_;
    std::vector<ScrollView*> scrolls_;  // active ones on canvases, in the last pass
    bool inLayout_ = false;

    // What the last layout read, to tell whether another would change anything
    // and where: each node's object still there, and what printNode writes of it.
    std::vector<uint32_t> print_;
    size_t printUnused_ = 0;  // left behind by prints that moved
    bool printed_ = false;
    // The last pass began from what the one before it left and changed none of
    // it. Where a fitter sizes a node from children its group then resizes, a
    // pass after a change is followed by another over the same parts until one
    // changes nothing; everywhere else one pass leaves what a second would.
    bool settled_ = false;
    bool selfMoving_ = false;  // the last pass had a fitter over a layout group
    std::vector<int> unsettled_;  // the parts to lay out again then (none: all of it)
    // A slider driving rectangles outside its own subtree, or a scroll view masked by
    // an object outside its own: what such a pass makes depends on the order it goes
    // in, so every layout then lays out everything, as it always did.
    bool irregular_ = false;
    uint64_t printWorld_ = 0, printCanvases_ = 0;
    int printWidth_ = 0, printHeight_ = 0;
    std::optional<Rect> printSafeArea_;
    std::vector<Canvas*> printRoots_;
    size_t layoutPasses_ = 0;
    size_t nodesLaidOut_ = 0;

    std::vector<Queued> queue_;
    std::map<int, Pointer> pointers_;
    Ref<InputField> focused_;
    std::set<std::string> heldKeys_;
    std::map<std::string, Ref<Button>> heldButtons_;
};

}  // namespace eng
