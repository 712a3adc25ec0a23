#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

std::unordered_map<const World*, UiSystem*>& registry() {
    static std::unordered_map<const World*, UiSystem*> r;
    return r;
}

// What a component is to the UI, found once per class: the layout pass looks
// at every component of every UI object several times a frame, and repeated
// dynamic casts cost more than the rest of the pass together.
enum Role : unsigned {
    kRect = 1u << 0,
    kImage = 1u << 1,
    kText = 1u << 2,
    kButton = 1u << 3,
    kSlider = 1u << 4,
    kScroll = 1u << 5,
    kField = 1u << 6,
    kGroup = 1u << 7,
    kFitter = 1u << 8,
    kSafe = 1u << 9,
    kCanvas = 1u << 10,
    kShortcut = 1u << 11,
    kParticles = 1u << 12,
    kPointerTaker = kImage | kText | kButton | kSlider | kScroll | kField,
};

unsigned roleOfClass(const Component& c) {
    static std::unordered_map<const std::type_info*, unsigned> cache;
    const std::type_info* type = &typeid(c);
    if (auto it = cache.find(type); it != cache.end()) return it->second;
    unsigned r = 0;
    if (dynamic_cast<const RectTransform*>(&c)) r |= kRect;
    if (dynamic_cast<const Image*>(&c)) r |= kImage;
    if (dynamic_cast<const Text*>(&c)) r |= kText;
    if (dynamic_cast<const Button*>(&c)) r |= kButton;
    if (dynamic_cast<const Slider*>(&c)) r |= kSlider;
    if (dynamic_cast<const ScrollView*>(&c)) r |= kScroll;
    if (dynamic_cast<const InputField*>(&c)) r |= kField;
    if (dynamic_cast<const LayoutGroup*>(&c)) r |= kGroup;
    if (dynamic_cast<const ContentSizeFitter*>(&c)) r |= kFitter;
    if (dynamic_cast<const SafeArea*>(&c)) r |= kSafe;
    if (dynamic_cast<const Canvas*>(&c)) r |= kCanvas;
    if (dynamic_cast<const KeyShortcut*>(&c)) r |= kShortcut;
    if (dynamic_cast<const ParticleSystem*>(&c)) r |= kParticles;
    cache.emplace(type, r);
    return r;
}

unsigned roleOf(const Component& c) {
    if (c.systemRoles == Component::kRolesUnknown) c.systemRoles = roleOfClass(c);
    return c.systemRoles;
}

// The first enabled component of `o` in the role (T is the role's class).
template <typename T>
T* enabledAs(const Object& o, unsigned role) {
    for (auto& cp : o.components()) {
        Component* c = cp.get();
        if (!c->removed() && c->enabled() && (roleOf(*c) & role)) return static_cast<T*>(c);
    }
    return nullptr;
}

// Every T on live objects (active ones unless asked), through the world's index.
template <typename T, typename F>
void eachInWorld(const World& w, bool includeInactive, F&& f) {
    w.eachOfType<T>(includeInactive, [&](T* c) {
        f(c);
        return false;
    });
}

bool hasCanvasAbove(const Object& o) {
    for (Transform* p = o.transform().parent(); p; p = p->object().transform().parent())
        for (auto& c : p->object().components())
            if (!c->removed() && (roleOf(*c) & kCanvas)) return true;
    return false;
}

bool takesPointer(const Object& o, unsigned roles) {
    if (!(roles & kPointerTaker)) return false;
    for (auto& cp : o.components()) {
        Component* c = cp.get();
        if (c->removed() || !c->enabled()) continue;
        unsigned r = roleOf(*c);
        if ((r & kImage) && static_cast<Image*>(c)->raycastTarget) return true;
        if ((r & kText) && static_cast<Text*>(c)->raycastTarget) return true;
        if (r & (kButton | kSlider | kScroll | kField)) return true;
    }
    return false;
}

// The rectangle of `rt` inside `parent`, with `s` screen pixels per reference pixel.
Rect placeRect(const RectTransform& rt, const Rect& parent, Vec2 s) {
    float left = parent.x + parent.w * rt.anchorMin.x;
    float right = parent.x + parent.w * rt.anchorMax.x;
    float bottom = parent.y + parent.h * (1 - rt.anchorMin.y);
    float top = parent.y + parent.h * (1 - rt.anchorMax.y);
    float spanW = right - left, spanH = bottom - top;
    float w = spanW + rt.sizeDelta.x * s.x;
    float h = spanH + rt.sizeDelta.y * s.y;
    float px = left + spanW * rt.pivot.x + rt.anchoredPosition.x * s.x;
    float py = bottom - spanH * rt.pivot.y - rt.anchoredPosition.y * s.y;
    return {px - w * rt.pivot.x, py - h * (1 - rt.pivot.y), w, h};
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// ---------------------------------------------------------------- setup

UiSystem::UiSystem(World& world) : world_(&world) {
    world.addSystem(this);
    registry()[&world] = this;
}

UiSystem::~UiSystem() {
    world_->removeSystem(this);
    auto& r = registry();
    if (auto it = r.find(world_); it != r.end() && it->second == this) r.erase(it);
}

UiSystem* UiSystem::of(const World& world) {
    auto& r = registry();
    auto it = r.find(&world);
    return it == r.end() ? nullptr : it->second;
}

void UiSystem::setScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

Rect UiSystem::safeArea() const {
    return safeArea_.value_or(Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)});
}

// ---------------------------------------------------------------- layout

namespace {

uint32_t bits(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

struct PrintWriter {
    std::vector<uint32_t>& out;
    void put(uint32_t v) { out.push_back(v); }
    bool done() const { return false; }
};

// Compares what a node's print would be now with [at, limit) of the last one.
struct PrintReader {
    const std::vector<uint32_t>& in;
    size_t at;
    size_t limit;
    bool differs = false;
    void put(uint32_t v) {
        if (differs) return;
        if (at >= limit || in[at] != v) differs = true;
        ++at;
    }
    bool done() const { return differs; }
};

}  // namespace

void UiSystem::updateLayout() { layout(); }

// A layout reads, node by node, what printNode writes of it; comparing that with
// the print of the last layout finds the nodes that changed. Each is laid out again
// with its subtree, from the nearest node above it whose placement of its children
// reads it (a layout group reads its children's sizes and flags; a slider writes
// its fill's and handle's anchors); a change at a canvas itself, or at the screen,
// lays out everything. The rest keeps its placement: nothing outside a subtree
// reads what is inside it but a group above it (so the subtree starts there) and
// the scroll views, which are checked after every pass.
void UiSystem::layout() {
    // Handlers run from inside a pass (a scroll view's position listener) read
    // the rectangles of the pass in progress.
    if (inLayout_) return;
    std::vector<int> changed;
    bool all = !printed_ || irregular_ || !frameAsLastLeft() || !findChanges(changed);
    if (!all && !changed.empty() && rootCanvases() != printRoots_) all = true;
    if (!all && changed.empty() && settled_) return;
    // Only a pass over what the one before left can tell that a fitter over a group rests.
    const bool asLeft = printed_ && !all && changed.empty();
    std::vector<int> roots = std::move(changed);
    if (!all && !settled_) {
        if (unsettled_.empty()) all = true;
        roots.insert(roots.end(), unsettled_.begin(), unsettled_.end());
    }
    if (!all) all = !layoutRoots(roots);
    inLayout_ = true;
    ++layoutPasses_;
    try {
        std::vector<uint32_t> before;
        if (all) {
            if (asLeft) before = printsOf(0, static_cast<int>(nodes_.size()));
            layoutPass();
            std::vector<int> moved;
            // Moving a scroll view's content needs another pass to place what is inside it.
            if (placeScrollContents(moved)) layoutPass();
            unsettled_.clear();
        } else {
            if (asLeft)
                for (int r : roots) {
                    std::vector<uint32_t> part = printsOf(r, nodes_[r].end);
                    before.insert(before.end(), part.begin(), part.end());
                }
            selfMoving_ = false;
            std::vector<int> placed = relayout(roots, nullptr);
            std::vector<int> moved;
            if (placeScrollContents(moved)) {
                if (!layoutRoots(moved)) {
                    layoutPass();
                    all = true;
                    placed.clear();
                } else {
                    // Where the parts laid out are now, unless the second pass took them in.
                    std::vector<int> again = relayout(moved, &placed);
                    std::erase(placed, -1);
                    placed.insert(placed.end(), again.begin(), again.end());
                    std::sort(placed.begin(), placed.end());
                }
            }
            unsettled_ = std::move(placed);
        }
        rememberInputs();
        if (!selfMoving_) {
            settled_ = true;
        } else if (!asLeft) {
            settled_ = false;
        } else if (all) {
            settled_ = before == printsOf(0, static_cast<int>(nodes_.size()));
        } else {
            std::vector<uint32_t> after;
            for (int r : unsettled_) {
                std::vector<uint32_t> part = printsOf(r, nodes_[r].end);
                after.insert(after.end(), part.begin(), part.end());
            }
            settled_ = before == after;
        }
        if (settled_ || all) unsettled_.clear();
    } catch (...) {
        inLayout_ = false;
        printed_ = false;
        throw;
    }
    inLayout_ = false;
}

// Scroll bounds need the rectangles of the whole pass: puts each visible view's
// content where it was asked to be or back inside its bounds. True when one moved;
// `movedContents` gets the nodes of those contents.
bool UiSystem::placeScrollContents(std::vector<int>& movedContents) {
    bool moved = false;
    std::vector<Ref<ScrollView>> views(scrolls_.begin(), scrolls_.end());
    for (auto& ref : views) {
        ScrollView* sv = ref.tryGet();
        if (!sv) continue;
        auto g = geometryFromNodes(*sv);
        if (!g) continue;
        bool now = false;
        if (sv->pendingX_ || sv->pendingY_) {
            sv->place(std::exchange(sv->pendingX_, std::nullopt), std::exchange(sv->pendingY_, std::nullopt), *g);
            now = true;
        } else {
            now = sv->clampContent(*g);
        }
        if (now)
            if (RectTransform* c = sv->content.tryGet())
                if (const Node* n = nodeOf(c->object())) movedContents.push_back(static_cast<int>(n - nodes_.data()));
        moved |= now;
    }
    return moved;
}

// Everything of a laid-out node that a layout pass reads.
template <typename Sink>
void UiSystem::printNode(const Node& n, Sink& sink) const {
    auto f = [&](float v) { sink.put(bits(v)); };
    auto v2 = [&](Vec2 v) {
        f(v.x);
        f(v.y);
    };
    auto ptr = [&](const void* p) {
        auto u = reinterpret_cast<uintptr_t>(p);
        sink.put(static_cast<uint32_t>(u));
        sink.put(static_cast<uint32_t>(static_cast<uint64_t>(u) >> 32));
    };
    const Object& o = *n.object;
    sink.put((o.activeSelf() ? 1u : 0u) | (o.destroyed() ? 2u : 0u));
    Vec3 ls = o.transform().localScale();
    f(ls.x);
    f(ls.y);
    if (n.parent < 0) {
        const Transform* parent = o.transform().parent();
        ptr(parent);
        sink.put(o.activeInHierarchy() ? 1u : 0u);
    }
    const auto& children = o.transform().children();
    sink.put(static_cast<uint32_t>(children.size()));
    for (const Object* c : children) {
        ptr(c);
        sink.put(c->destroyed() ? 1u : 0u);
    }
    sink.put(static_cast<uint32_t>(o.components().size()));
    for (auto& cp : o.components()) {
        if (sink.done()) return;
        const Component* c = cp.get();
        ptr(c);
        sink.put((c->enabled() ? 1u : 0u) | (c->removed() ? 2u : 0u));
        unsigned role = roleOf(*c);
        if (role & kRect) {
            auto* r = static_cast<const RectTransform*>(c);
            v2(r->anchorMin);
            v2(r->anchorMax);
            v2(r->pivot);
            v2(r->sizeDelta);
            v2(r->anchoredPosition);
        }
        if (role & kGroup) {
            auto* g = static_cast<const LayoutGroup*>(c);
            f(g->padding.left);
            f(g->padding.right);
            f(g->padding.top);
            f(g->padding.bottom);
            f(g->spacing);
            sink.put(static_cast<uint32_t>(g->childAlignment));
            sink.put((g->childControlWidth ? 1u : 0u) | (g->childControlHeight ? 2u : 0u) |
                     (g->childForceExpand ? 4u : 0u) | (g->horizontal() ? 8u : 0u));
        }
        if (role & kFitter) {
            auto* ft = static_cast<const ContentSizeFitter*>(c);
            sink.put((ft->horizontalFit ? 1u : 0u) | (ft->verticalFit ? 2u : 0u));
        }
        if (role & kCanvas) {
            auto* cv = static_cast<const Canvas*>(c);
            v2(cv->referenceResolution);
            f(cv->match);
            f(cv->scaleFactor);
            sink.put((cv->scaleWithScreenSize ? 1u : 0u) | (cv->fitTurnedFrame ? 2u : 0u));
            sink.put(static_cast<uint32_t>(cv->sortingOrder));
        }
        if (role & kScroll) {
            auto* sv = static_cast<const ScrollView*>(c);
            // A position asked for is applied by the next layout.
            sink.put(sv->pendingX_ || sv->pendingY_ ? ~0u : 0u);
            ptr(sv->content.tryGet());
            ptr(sv->viewport.tryGet());
        }
        if (role & kSlider) {
            auto* sl = static_cast<const Slider*>(c);
            f(sl->value());
            f(sl->minValue);
            f(sl->maxValue);
            sink.put(static_cast<uint32_t>(sl->direction));
            ptr(sl->fillRect.tryGet());
            ptr(sl->handleRect.tryGet());
        }
    }
}

// The world, the canvases, the screen and its safe area as the last layout read them.
bool UiSystem::frameAsLastLeft() const {
    if (world_->id() != printWorld_ || world_->typeVersion<Canvas>() != printCanvases_) return false;
    if (width_ != printWidth_ || height_ != printHeight_) return false;
    if (safeArea_.has_value() != printSafeArea_.has_value()) return false;
    if (safeArea_ && (safeArea_->x != printSafeArea_->x || safeArea_->y != printSafeArea_->y ||
                      safeArea_->w != printSafeArea_->w || safeArea_->h != printSafeArea_->h))
        return false;
    return true;
}

// The canvases that are not inside another, in drawing order.
std::vector<Canvas*> UiSystem::rootCanvases() const {
    std::vector<Canvas*> roots;
    eachInWorld<Canvas>(*world_, true, [&](Canvas* c) {
        if (!hasCanvasAbove(c->object())) roots.push_back(c);
    });
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

// The nodes whose print differs from the last layout's (the first of each changed
// subtree) and the parents of those whose object is gone. False when a canvas
// itself changed or went: then everything is laid out again.
bool UiSystem::findChanges(std::vector<int>& changed) const {
    const int count = static_cast<int>(nodes_.size());
    for (int i = 0; i < count;) {
        const Node& n = nodes_[i];
        bool differs = !*n.alive;
        if (!differs) {
            PrintReader reader{print_, n.printAt, n.printAt + n.printLen};
            printNode(n, reader);
            differs = reader.differs || reader.at != reader.limit;
        }
        if (!differs) {
            ++i;
            continue;
        }
        if (n.parent < 0) return false;
        // A node whose object is gone was dropped from its parent's children.
        changed.push_back(*n.alive ? i : n.parent);
        i = n.end;  // laid out again with it
    }
    return true;
}

// The node to lay out again, with its subtree, when `node` changed; -1 for everything.
int UiSystem::layoutRootOf(int node) const {
    int r = node;
    const Object* o = nodes_[node].object;
    // A slider above writes this node's anchors when it is its fill or handle.
    for (int a = nodes_[node].parent; a >= 0; a = nodes_[a].parent) {
        if (!(nodes_[a].roles & kSlider)) continue;
        for (auto& cp : nodes_[a].object->components()) {
            if (cp->removed() || !(roleOf(*cp) & kSlider)) continue;
            auto* s = static_cast<const Slider*>(cp.get());
            const RectTransform* fill = s->fillRect.tryGet();
            const RectTransform* handle = s->handleRect.tryGet();
            if ((fill && &fill->object() == o) || (handle && &handle->object() == o)) r = a;
        }
    }
    // A group lines its children up by their sizes, pivots and flags, and its
    // fitter sizes it from them: its node places them.
    for (int p = nodes_[r].parent; p >= 0 && (nodes_[p].roles & kGroup); p = nodes_[r].parent) r = p;
    return nodes_[r].parent < 0 ? -1 : r;
}

// Turns changed nodes into the roots of the subtrees to lay out again, in
// drawing order, none inside another; false when everything must be.
bool UiSystem::layoutRoots(std::vector<int>& nodes) const {
    for (int& n : nodes) {
        n = layoutRootOf(n);
        if (n < 0) return false;
    }
    std::sort(nodes.begin(), nodes.end());
    std::vector<int> roots;
    for (int n : nodes)
        if (roots.empty() || n >= nodes_[roots.back()].end) roots.push_back(n);
    nodes = std::move(roots);
    return true;
}

// Lays out again the subtrees at `roots` (from layoutRoots); every other node
// keeps what the last pass gave it. Gives where the roots are now, and moves the
// node indices in `follow` along with their nodes (-1 for those laid out again).
std::vector<int> UiSystem::relayout(std::vector<int> roots, std::vector<int>* follow) {
    // The views kept mask their viewports in the parts laid out again.
    viewports_.clear();
    for (size_t k = 0, i = 0; i < nodes_.size(); ++i) {
        if (k < roots.size() && static_cast<int>(i) == roots[k]) {
            i = static_cast<size_t>(nodes_[roots[k++]].end) - 1;
            continue;
        }
        if (!nodes_[i].visible || !(nodes_[i].roles & kScroll)) continue;
        for (auto& cp : nodes_[i].object->components())
            if (!cp->removed() && cp->enabled() && (roleOf(*cp) & kScroll))
                viewports_.insert(&static_cast<ScrollView*>(cp.get())->viewportObject());
    }
    for (size_t k = 0; k < roots.size(); ++k) {
        const int r = roots[k];
        const int oldEnd = nodes_[r].end;
        const int oldLen = oldEnd - r;
        const int count = static_cast<int>(nodes_.size());
        // The subtree is placed anew after the last node, then put where it was.
        const int parent = nodes_[r].parent;
        const Node& p = nodes_[parent];
        std::optional<Rect> clip;
        if (p.clipped) clip = p.clip;
        if (p.viewport) clip = clip ? clip->intersect(p.rect) : p.rect;
        const Rect parentRect = p.rect;
        const Vec2 parentScale = p.scale;
        visit(*nodes_[r].object, parent, p.canvas, parentRect, parentScale, clip, p.visible, false);
        const int made = static_cast<int>(nodes_.size()) - count;
        const int delta = made - oldLen;
        const int shift = count - r;  // from the indices the new subtree was given to its own
        for (int j = r; j < oldEnd; ++j) printUnused_ += nodes_[j].printLen;
        if (delta == 0) {
            std::move(nodes_.begin() + count, nodes_.end(), nodes_.begin() + r);
            nodes_.resize(static_cast<size_t>(count));
        } else {
            nodes_.erase(nodes_.begin() + r, nodes_.begin() + oldEnd);
            std::rotate(nodes_.begin() + r, nodes_.begin() + (count - oldLen), nodes_.end());
            // Those after it moved by delta, and the nodes above it grew or shrank.
            for (int i = r + made; i < static_cast<int>(nodes_.size()); ++i) {
                Node& n = nodes_[i];
                if (n.parent >= oldEnd) n.parent += delta;
                n.end += delta;
            }
            for (int i = 0; i < r; ++i)
                if (nodes_[i].end > r) nodes_[i].end += delta;
            for (size_t m = k + 1; m < roots.size(); ++m) roots[m] += delta;
            // The parts still to lay out are not pointed at: an object may have moved
            // from one of them into the part just laid out.
            for (int i = r + made, m = static_cast<int>(k) + 1; i < static_cast<int>(nodes_.size());) {
                if (m < static_cast<int>(roots.size()) && i == roots[m]) {
                    i = nodes_[roots[m++]].end;
                    continue;
                }
                nodes_[i].object->uiNode = i;
                ++i;
            }
        }
        for (int i = r; i < r + made; ++i) {
            Node& n = nodes_[i];
            if (i > r) n.parent -= shift;
            n.end -= shift;
            n.object->uiNode = i;
        }
        if (follow) {
            for (int& x : *follow) {
                if (x >= oldEnd) x += delta;
                else if (x >= r) x = -1;
            }
        }
    }
    listScrolls();
    return roots;
}

// The visible scroll views, in drawing order.
void UiSystem::listScrolls() {
    scrolls_.clear();
    for (const Node& n : nodes_) {
        if (!n.visible || !(n.roles & kScroll)) continue;
        for (auto& cp : n.object->components())
            if (!cp->removed() && cp->enabled() && (roleOf(*cp) & kScroll))
                scrolls_.push_back(static_cast<ScrollView*>(cp.get()));
    }
}

// What the last layout read of the nodes [from, to), in order.
std::vector<uint32_t> UiSystem::printsOf(int from, int to) const {
    std::vector<uint32_t> out;
    for (int i = from; i < to; ++i)
        out.insert(out.end(), print_.begin() + nodes_[i].printAt,
                   print_.begin() + nodes_[i].printAt + nodes_[i].printLen);
    return out;
}

// What the layout read is printed as it places each node (see visit); the prints
// of nodes placed again are left behind in the buffer, which is packed once half of
// it lies unused.
void UiSystem::rememberInputs() {
    if (printUnused_ > print_.size() / 2) {
        std::vector<uint32_t> packed;
        packed.reserve(print_.size() - printUnused_);
        for (Node& n : nodes_) {
            const auto at = static_cast<uint32_t>(packed.size());
            packed.insert(packed.end(), print_.begin() + n.printAt, print_.begin() + n.printAt + n.printLen);
            n.printAt = at;
        }
        print_ = std::move(packed);
        printUnused_ = 0;
    }
    printed_ = true;
    printWorld_ = world_->id();
    printCanvases_ = world_->typeVersion<Canvas>();
    printWidth_ = width_;
    printHeight_ = height_;
    printSafeArea_ = safeArea_;
}

void UiSystem::layoutPass() {
    selfMoving_ = false;
    irregular_ = false;
    nodes_.clear();
    viewports_.clear();
    print_.clear();
    printUnused_ = 0;
    // The first layout of a scene: room for every object at once.
    if (nodes_.capacity() == 0) {
        nodes_.reserve(world_->objects().size());
        print_.reserve(world_->objects().size() * 32);
    }

    printRoots_ = rootCanvases();
    Rect screen{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    for (Canvas* c : printRoots_) {
        float s = c->scaleFor(width_, height_);
        bool visible = c->enabled() && c->object().activeInHierarchy();
        visit(c->object(), -1, c, screen, {s, s}, std::nullopt, visible, true);
    }
    listScrolls();
}

namespace {
bool isAtOrBelow(const Object& o, const Object& top) {
    for (const Object* a = &o; a; a = a->transform().parent() ? &a->transform().parent()->object() : nullptr)
        if (a == &top) return true;
    return false;
}
}  // namespace

void UiSystem::visit(Object& o, int parent, Canvas* canvas, const Rect& parentRect, Vec2 parentScale,
                     std::optional<Rect> clip, bool visible, bool root) {
    visible = visible && o.activeSelf();
    Rect r = parentRect;
    Vec2 s = parentScale;
    RectTransform* rt = nullptr;
    bool safe = false;
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    unsigned roles = 0;
    for (auto& cp : o.components()) {
        Component* c = cp.get();
        if (c->removed()) continue;
        unsigned role = roleOf(*c);
        roles |= role;
        if ((role & kRect) && !rt) rt = static_cast<RectTransform*>(c);
        if (!c->enabled()) continue;
        if (role & kSafe) safe = true;
        if ((role & kFitter) && !fitter) fitter = static_cast<ContentSizeFitter*>(c);
        if ((role & kGroup) && !group) group = static_cast<LayoutGroup*>(c);
    }
    if (!root) {
        if (rt) {
            if (visible && safe && parentRect.w > 0 && parentRect.h > 0) {
                Rect a = safeArea();
                rt->anchorMin = {(a.x - parentRect.x) / parentRect.w, (parentRect.bottom() - a.bottom()) / parentRect.h};
                rt->anchorMax = {(a.right() - parentRect.x) / parentRect.w, (parentRect.bottom() - a.y) / parentRect.h};
                rt->sizeDelta = {0, 0};
                rt->anchoredPosition = {0, 0};
            }
            // A parent squashed to nothing (a bar scaled to 0) leaves nothing to fit.
            if (visible && fitter && group && s.x != 0 && s.y != 0) {
                Vec2 pref = group->preferredSize();
                float spanW = parentRect.w * (rt->anchorMax.x - rt->anchorMin.x) / s.x;
                float spanH = parentRect.h * (rt->anchorMax.y - rt->anchorMin.y) / s.y;
                if (fitter->horizontalFit) rt->sizeDelta.x = pref.x - spanW;
                if (fitter->verticalFit) rt->sizeDelta.y = pref.y - spanH;
            }
            r = placeRect(*rt, parentRect, s);
        } else if (visible && safe) {
            r = safeArea();
        }
        Vec3 ls = o.transform().localScale();
        if (ls.x != 1 || ls.y != 1) {
            Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
            float pvx = r.x + r.w * pivot.x, pvy = r.y + r.h * (1 - pivot.y);
            r.w *= std::fabs(ls.x);
            r.h *= std::fabs(ls.y);
            r.x = pvx - r.w * pivot.x;
            r.y = pvy - r.h * (1 - pivot.y);
            s = {s.x * std::fabs(ls.x), s.y * std::fabs(ls.y)};
        }
    }

    int idx = static_cast<int>(nodes_.size());
    Node n;
    n.object = &o;
    n.canvas = canvas;
    n.parent = parent;
    n.rect = r;
    n.scale = s;
    n.offsetScale = parentScale;
    n.clipped = clip.has_value();
    if (clip) n.clip = *clip;
    n.visible = visible;
    n.roles = roles;
    n.alive = o.aliveFlag();
    if (visible && (roles & kScroll))
        for (auto& cp : o.components())
            if (!cp->removed() && cp->enabled() && (roleOf(*cp) & kScroll)) {
                auto* sv = static_cast<ScrollView*>(cp.get());
                viewports_.insert(&sv->viewportObject());
                if (!isAtOrBelow(sv->viewportObject(), o)) irregular_ = true;
            }
    n.viewport = visible && viewports_.count(&o) > 0;
    nodes_.push_back(std::move(n));
    o.uiNode = idx;
    ++nodesLaidOut_;
    {
        // Its print now, while all it read is at hand: nothing after this in the pass
        // writes what it read (its own fitter and safe area wrote it above; drivers write
        // only what lies below them; scroll views move their content after the pass,
        // which places it again).
        Node& placed = nodes_[idx];
        placed.printAt = static_cast<uint32_t>(print_.size());
        PrintWriter writer{print_};
        printNode(placed, writer);
        placed.printLen = static_cast<uint32_t>(print_.size()) - placed.printAt;
    }

    if (visible) {
        // Drivers write their children's rectangles before the children are placed.
        if (roles & (kSlider | kField))
            for (auto& cp : o.components()) {
                Component* c = cp.get();
                if (c->removed() || !c->enabled()) continue;
                if (roleOf(*c) & kSlider) {
                    auto* slider = static_cast<Slider*>(c);
                    slider->updateVisuals();
                    for (RectTransform* part : {slider->fillRect.tryGet(), slider->handleRect.tryGet()})
                        if (part && !isAtOrBelow(part->object(), o)) irregular_ = true;
                }
                if (roleOf(*c) & kField) static_cast<InputField*>(c)->updateDisplay();
            }
        if (group) group->arrange({s.x != 0 ? r.w / s.x : 0, s.y != 0 ? r.h / s.y : 0});
        // A fitter sized this node from children its group then resized.
        if (group && fitter) selfMoving_ = true;
    }

    std::optional<Rect> childClip = clip;
    if (nodes_[idx].viewport) childClip = clip ? clip->intersect(r) : r;
    for (Object* c : o.transform().children())
        if (!c->destroyed()) visit(*c, idx, canvas, r, s, childClip, visible, false);
    nodes_[idx].end = static_cast<int>(nodes_.size());
}

const UiSystem::Node* UiSystem::nodeOf(const Object& o) const {
    // An object keeps where it was last laid out, which holds while that node is its.
    const int i = o.uiNode;
    return i >= 0 && i < static_cast<int>(nodes_.size()) && nodes_[i].object == &o ? &nodes_[i] : nullptr;
}

Rect UiSystem::rectOf(Object& object) {
    layout();
    const Node* n = nodeOf(object);
    if (!n) throw Error("'" + object.path() + "' is not on a canvas");
    return n->rect;
}

Vec2 UiSystem::scaleOf(Object& object) { return placementOf(object).scale; }

UiSystem::Placement UiSystem::placementOf(Object& object) {
    layout();
    const Node* n = nodeOf(object);
    if (!n) throw Error("'" + object.path() + "' is not on a canvas");
    return {n->rect, n->scale};
}

std::optional<ScrollGeometry> UiSystem::geometryFromNodes(const ScrollView& view) const {
    RectTransform* content = view.content.tryGet();
    if (!content) return std::nullopt;
    const Node* c = nodeOf(content->object());
    const Node* v = nodeOf(view.viewportObject());
    if (!c || !v) return std::nullopt;
    return ScrollGeometry{c->rect, v->rect, c->offsetScale};
}

std::optional<ScrollGeometry> UiSystem::scrollGeometry(const ScrollView& view) {
    layout();
    return geometryFromNodes(view);
}

// ---------------------------------------------------------------- hit testing

int UiSystem::hitIndex(Vec2 p) const {
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const Node& n = nodes_[i];
        if (!n.visible || (n.clipped && !n.clip.contains(p)) || !n.rect.contains(p)) continue;
        if (takesPointer(*n.object, n.roles)) return i;
    }
    return -1;
}

Object* UiSystem::hitTest(Vec2 p) {
    layout();
    int i = hitIndex(p);
    return i < 0 ? nullptr : nodes_[i].object;
}

UiSystem::Targets UiSystem::targetsAt(Vec2 p) {
    layout();
    Targets t;
    bool acted = false;
    for (int i = hitIndex(p); i >= 0; i = nodes_[i].parent) {
        Object& o = *nodes_[i].object;
        if (!acted) {
            if (auto* b = enabledAs<Button>(o, kButton)) {
                t.button = b;
                acted = true;
            } else if (auto* s = enabledAs<Slider>(o, kSlider)) {
                t.slider = s;
                acted = true;
            } else if (auto* f = enabledAs<InputField>(o, kField)) {
                t.field = f;
                acted = true;
            }
        }
        if (auto* sv = enabledAs<ScrollView>(o, kScroll)) {
            // A slider keeps its drags to itself.
            if (!t.slider) t.scroll = sv;
            break;
        }
    }
    return t;
}

int UiSystem::reachableRank(Button& button) {
    // A key works a button only where a tap would: a panel or backdrop drawn over
    // the button's place takes the tap, and so the key goes nowhere.
    const Node* n = nodeOf(button.object());
    if (!n || !n->visible) return -1;
    Rect place = n->rect;
    if (n->clipped) place = place.intersect(n->clip);
    if (place.empty()) return -1;
    if (targetsAt(place.center()).button.tryGet() != &button) return -1;
    // The look at what a tap reaches may have laid out again and moved the nodes.
    n = nodeOf(button.object());
    return n ? static_cast<int>(n - nodes_.data()) : -1;
}

Rect UiSystem::trackOf(Slider& slider) {
    auto parentOf = [](RectTransform* r) -> Object* {
        Transform* p = r ? r->transform().parent() : nullptr;
        return p ? &p->object() : nullptr;
    };
    Object* track = parentOf(slider.fillRect.tryGet());
    if (!track) track = parentOf(slider.handleRect.tryGet());
    if (!track) track = &slider.object();
    return rectOf(*track);
}

// ---------------------------------------------------------------- input

void UiSystem::pointerDown(int id, Vec2 p) { queue_.push_back({Queued::Down, id, p, {}, {}}); }
void UiSystem::pointerMove(int id, Vec2 p) { queue_.push_back({Queued::Move, id, p, {}, {}}); }
void UiSystem::pointerUp(int id, Vec2 p) { queue_.push_back({Queued::Up, id, p, {}, {}}); }
void UiSystem::keyDown(std::string key) { queue_.push_back({Queued::KeyDown, 0, {}, std::move(key), {}}); }
void UiSystem::keyUp(std::string key) { queue_.push_back({Queued::KeyUp, 0, {}, std::move(key), {}}); }
void UiSystem::textInput(std::string utf8) { queue_.push_back({Queued::Text, 0, {}, std::move(utf8), {}}); }
void UiSystem::wheel(Vec2 p, Vec2 notches) { queue_.push_back({Queued::Wheel, 0, p, {}, notches}); }

void UiSystem::tap(Object& object) {
    Vec2 c = screenCenterOf(object);
    pointerDown(kHarnessPointer, c);
    pointerUp(kHarnessPointer, c);
}

void UiSystem::pointerDownOn(Object& object, int id) { pointerDown(id, screenCenterOf(object)); }
void UiSystem::pointerUpOn(Object& object, int id) { pointerUp(id, screenCenterOf(object)); }

InputField* UiSystem::focusedField() const {
    InputField* f = focused_.tryGet();
    return f && f->isFocused() && f->canTakeInput() ? f : nullptr;
}

void UiSystem::handleQueuedInput() {
    auto events = std::move(queue_);
    queue_.clear();
    for (auto& e : events) {
        try {
            handle(e);
        } catch (const std::exception& ex) {
            log::error(std::string("Error en la interfaz: ") + ex.what());
        }
    }
}

void UiSystem::onInput(World& world) {
    handleQueuedInput();
    try {
        glide(world.time().unscaledDeltaTime);
    } catch (const std::exception& ex) {
        log::error(std::string("Error en la interfaz: ") + ex.what());
    }
}

void UiSystem::onSceneChanged(World&) {
    pointers_.clear();
    heldButtons_.clear();
    focused_ = nullptr;
    nodes_.clear();
    print_.clear();
    unsettled_.clear();
    printed_ = settled_ = irregular_ = false;
    // Held keys stay held: a key kept down across the switch must not work a
    // button of the new scene until it is pressed again.
}

void UiSystem::handle(const Queued& e) {
    switch (e.kind) {
        case Queued::Down: handleDown(e.id, e.at); break;
        case Queued::Move: handleMove(e.id, e.at); break;
        case Queued::Up: handleUp(e.id, e.at); break;
        case Queued::KeyDown: handleKeyDown(e.text); break;
        case Queued::KeyUp: handleKeyUp(e.text); break;
        case Queued::Text:
            if (InputField* f = focusedField()) f->type(e.text);
            break;
        case Queued::Wheel: handleWheel(e.at, e.amount); break;
    }
}

void UiSystem::focus(InputField* field) {
    InputField* current = focused_.tryGet();
    if (current && current != field) current->finishEdit();
    focused_ = field;
    if (field) field->beginEdit();
}

void UiSystem::handleDown(int id, Vec2 p) {
    if (auto it = pointers_.find(id); it != pointers_.end()) {
        // A pointer that went down again without coming up: let go of what it held.
        Pointer old = it->second;
        pointers_.erase(it);
        if (old.pressed)
            if (Button* b = old.targets.button.tryGet()) b->release();
        if (ScrollView* sv = old.targets.scroll.tryGet()) sv->dragging_ = false;
    }
    Pointer st;
    st.targets = targetsAt(p);
    st.down = st.last = p;

    InputField* current = focused_.tryGet();
    if (current && current != st.targets.field.tryGet()) focus(nullptr);

    if (ScrollView* sv = st.targets.scroll.tryGet()) sv->stopMovement();
    pointers_[id] = st;
    if (Button* b = st.targets.button.tryGet()) {
        bool pressed = b->press();
        if (auto it = pointers_.find(id); it != pointers_.end()) it->second.pressed = pressed;
    }
    if (Slider* s = st.targets.slider.tryGet(); s && s->interactable && s->isActiveAndEnabled())
        s->setValueFromPointer(p, trackOf(*s));
}

void UiSystem::handleMove(int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& st = it->second;
    if (Slider* s = st.targets.slider.tryGet()) {
        st.last = p;
        if (s->interactable && s->isActiveAndEnabled()) s->setValueFromPointer(p, trackOf(*s));
        return;
    }
    ScrollView* sv = st.targets.scroll.tryGet();
    if (!sv || !sv->isActiveAndEnabled()) {
        st.last = p;
        return;
    }
    if (!st.dragging) {
        float threshold = kDragThreshold * scaleOf(sv->object()).x;
        if (Vec2::distance(p, st.down) <= threshold) return;
        st.dragging = true;
        st.last = p;
        sv->dragging_ = true;
        sv->velocity_ = {};
        sv->frameMove_ = {};
        Ref<Button> held = st.targets.button;
        bool wasPressed = st.pressed;
        st.pressed = false;
        st.targets.button = nullptr;
        st.targets.field = nullptr;
        if (wasPressed)
            if (Button* b = held.tryGet()) b->release();
        return;
    }
    Vec2 delta = p - st.last;
    st.last = p;
    if (auto g = scrollGeometry(*sv)) sv->frameMove_ += sv->moveContent(delta, *g);
}

void UiSystem::handleUp(int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer st = it->second;
    pointers_.erase(it);
    if (st.dragging) {
        if (ScrollView* sv = st.targets.scroll.tryGet()) {
            followFinger(*sv, world_->time().unscaledDeltaTime);
            sv->dragging_ = false;
            if (!sv->inertia) sv->stopMovement();
        }
        return;
    }
    Targets at = targetsAt(p);
    if (st.pressed) {
        if (Button* b = st.targets.button.tryGet()) {
            b->release();
            if (at.button.tryGet() == b) b->click();
        }
    }
    InputField* f = st.targets.field.tryGet();
    if (f && at.field.tryGet() == f && f->canTakeInput()) focus(f);
}

void UiSystem::handleKeyDown(const std::string& keyName) {
    std::string key = lower(keyName);
    if (InputField* f = focusedField()) {
        if (key == "backspace") f->backspace();
        else if (key == "escape") focus(nullptr);
        else if (key == "return" || key == "keypad enter" || key == "return2") {
            Ref<Button> submit = f->submitButton;
            focus(nullptr);
            if (Button* b = submit.tryGet()) b->click();
        }
        return;
    }
    if (!heldKeys_.insert(key).second) return;

    KeyShortcut* best = shortcutFor(key);
    if (!best) return;
    Ref<Button> target = best->target;
    if (best->holds()) {
        if (target->press()) heldButtons_[key] = target;
    } else {
        target->click();
    }
}

KeyShortcut* UiSystem::shortcutFor(const std::string& keyName) {
    std::string key = lower(keyName);
    layout();
    KeyShortcut* best = nullptr;
    int bestRank = -1;
    eachInWorld<KeyShortcut>(*world_, false, [&](KeyShortcut* k) {
        if (!k->matches(key) || !k->usable()) return;
        int rank = reachableRank(*k->target);
        if (rank > bestRank) {
            best = k;
            bestRank = rank;
        }
    });
    return best;
}

Button* UiSystem::shortcutTarget(const std::string& keyName) {
    KeyShortcut* k = shortcutFor(keyName);
    return k ? k->target.tryGet() : nullptr;
}

void UiSystem::handleKeyUp(const std::string& keyName) {
    std::string key = lower(keyName);
    heldKeys_.erase(key);
    auto it = heldButtons_.find(key);
    if (it == heldButtons_.end()) return;
    Ref<Button> b = it->second;
    heldButtons_.erase(it);
    if (Button* button = b.tryGet()) button->release();
}

void UiSystem::handleWheel(Vec2 p, Vec2 notches) {
    // The nearest scroll view at or above what is under the pointer: a slider in a list
    // row keeps drags to itself, not the wheel.
    layout();
    ScrollView* sv = nullptr;
    for (int i = hitIndex(p); i >= 0 && !sv; i = nodes_[i].parent) sv = enabledAs<ScrollView>(*nodes_[i].object, kScroll);
    if (!sv || !sv->isActiveAndEnabled() || sv->dragging_) return;
    auto g = scrollGeometry(*sv);
    if (!g) return;
    // Turning the wheel away from you shows what is above, as dragging the list down does.
    Vec2 drag{-notches.x, notches.y};
    if (!sv->vertical && sv->horizontal && drag.x == 0) drag = {notches.y, 0};
    const Vec2 s = scaleOf(sv->object());
    sv->stopMovement();
    sv->moveContent({drag.x * kWheelStep * s.x, drag.y * kWheelStep * s.y}, *g);
}

void UiSystem::followFinger(ScrollView& sv, float dt) {
    // The release speed follows the finger over the last few frames: a finger
    // that stops before letting go leaves little to glide on.
    if (dt <= 0) return;
    Vec2 now = sv.frameMove_ / dt;
    float k = std::min(1.0f, dt * 10);
    sv.velocity_ = sv.velocity_ + (now - sv.velocity_) * k;
    sv.frameMove_ = {};
}

void UiSystem::glide(float dt) {
    if (dt <= 0) return;
    std::vector<Ref<ScrollView>> dragged;
    for (auto& [id, st] : pointers_)
        if (st.dragging && st.targets.scroll) dragged.push_back(st.targets.scroll);
    for (auto& r : dragged)
        if (ScrollView* sv = r.tryGet()) followFinger(*sv, dt);
    std::vector<ScrollView*> moving;
    eachInWorld<ScrollView>(*world_, false, [&](ScrollView* sv) {
        if (sv->enabled() && !sv->dragging_ && sv->velocity_ != Vec2{0, 0}) moving.push_back(sv);
    });
    for (ScrollView* sv : moving) {
        if (!sv->inertia) {
            sv->stopMovement();
            continue;
        }
        Ref<ScrollView> keep = sv;
        auto g = scrollGeometry(*sv);
        if (!g || !keep) continue;
        Vec2 want = sv->velocity_ * dt;
        Vec2 made = sv->moveContent(want, *g);
        if (!keep) continue;
        Vec2 v = sv->velocity_ * std::pow(std::clamp(sv->decelerationRate, 0.0f, 1.0f), dt);
        // Reaching an edge ends the glide along that axis.
        if (std::fabs(made.x - want.x) > 0.01f || std::fabs(v.x) < 1) v.x = 0;
        if (std::fabs(made.y - want.y) > 0.01f || std::fabs(v.y) < 1) v.y = 0;
        sv->velocity_ = v;
    }
}

// ---------------------------------------------------------------- drawing

void UiSystem::draw(World& world, Renderer& renderer) {
    if (renderer.width() > 0 && renderer.height() > 0) setScreenSize(renderer.width(), renderer.height());
    layout();
    const std::string root = world.assets().root().string();
    std::vector<int> clipEnds;
    for (int i = 0; i < static_cast<int>(nodes_.size());) {
        while (!clipEnds.empty() && i >= clipEnds.back()) {
            renderer.popClip();
            clipEnds.pop_back();
        }
        const Node& n = nodes_[i];
        if (!n.visible) {
            i = n.end;
            continue;
        }
        if (!n.clipped || n.rect.overlaps(n.clip)) drawNode(n, renderer, root);
        if (n.viewport) {
            renderer.pushClip(n.rect.topLeft(), n.rect.size());
            clipEnds.push_back(n.end);
        }
        ++i;
    }
    for (size_t k = 0; k < clipEnds.size(); ++k) renderer.popClip();
}

void UiSystem::drawNode(const Node& n, Renderer& r, const std::string& assetsRoot) {
    Object& o = *n.object;
    for (auto& cp : o.components()) {
        Component* c = cp.get();
        if (c->removed() || !c->enabled()) continue;
        unsigned role = roleOf(*c);
        if (role & kImage) {
            auto* img = static_cast<Image*>(c);
            Color color = img->color;
            if (n.roles & kButton)
                if (auto* b = enabledAs<Button>(o, kButton)) color = color * b->tint();
            if (color.a <= 0 || n.rect.empty()) continue;
            Fill fill = static_cast<Fill>(std::clamp(img->fillMethod, 0, 3));
            if (!img->image.empty()) {
                ImageDraw d;
                d.path = assetsRoot + "/" + img->image;
                d.center = n.rect.center();
                d.size = n.rect.size();
                d.color = color;
                d.fill = fill;
                d.fillAmount = clamp01(img->fillAmount);
                r.drawImage(d);
            } else if (!img->shape.empty()) {
                ShapeDraw d;
                d.shape = img->shape;
                d.center = n.rect.center();
                d.size = n.rect.size();
                d.color = color;
                d.cornerRadius = img->cornerRadius * std::min(n.scale.x, n.scale.y);
                d.fill = fill;
                d.fillAmount = clamp01(img->fillAmount);
                d.outlineColor = img->outlineColor;
                d.outlineWidth = img->outlineWidth * std::min(n.scale.x, n.scale.y);
                r.drawShape(d);
            }
        } else if (role & kText) {
            auto* t = static_cast<Text*>(c);
            if (t->text.empty() || t->color.a <= 0) continue;
            TextDraw d;
            d.text = t->text;
            d.topLeft = n.rect.topLeft();
            d.size = n.rect.size();
            d.fontSize = fittedFontSize(*t, n, r) * n.scale.y;
            d.color = t->color;
            d.alignment = std::clamp(t->alignment, 0, 2);
            d.wrap = t->wrap;
            r.drawText(d);
        } else if (role & kParticles) {
            auto* ps = static_cast<ParticleSystem*>(c);
            if (!ps->drawWithUi) continue;
            if (const Camera* cam = Camera::main(*world_)) drawParticles(*ps, *cam, r);
        }
    }

    // The caret of the field being edited, at the end of its text, blinking
    // in unscaled time so that a paused game still shows it.
    InputField* f = focusedField();
    Text* shown = f ? f->textComponent.tryGet() : nullptr;
    if (!shown || &shown->object() != &o || !shown->isActiveAndEnabled()) return;
    if ((world_->time().unscaledMicros / 500000) % 2 != 0) return;
    float px = shown->shownFontSize() * n.scale.y;
    float w = shown->text.empty() ? 0 : r.measureText(shown->text, px, 0).x;
    float x = n.rect.x + w;
    if (shown->alignment == static_cast<int>(TextAlign::Center)) x = n.rect.center().x + w / 2;
    else if (shown->alignment == static_cast<int>(TextAlign::Right)) x = n.rect.right();
    float cy = n.rect.center().y;
    r.drawLine({{x, cy - px * 0.6f}, {x, cy + px * 0.6f}}, std::max(1.0f, 3 * n.scale.x), shown->color);
}

float UiSystem::fittedFontSize(Text& t, const Node& n, Renderer& r) {
    Text::Fit& f = t.fit_;
    float scale = n.scale.y;
    if (f.valid && f.text == t.text && f.width == n.rect.w && f.height == n.rect.h && f.fontSize == t.fontSize &&
        f.minFontSize == t.minFontSize && f.scale == scale && f.wrap == t.wrap && f.bestFit == t.bestFit &&
        f.renderer == &r)
        return f.result;

    float result = t.fontSize;
    if (t.bestFit && scale > 0) {
        float wrapWidth = t.wrap ? n.rect.w : 0;
        auto fitsIn = [&](Vec2 m) { return m.x <= n.rect.w + 0.5f && m.y <= n.rect.h + 0.5f; };
        auto fits = [&](int size) { return fitsIn(r.measureText(t.text, size * scale, wrapWidth)); };
        Vec2 full = r.measureText(t.text, t.fontSize * scale, wrapWidth);
        if (!fitsIn(full)) {
            // The largest whole size that fits, or the minimum when none does.
            int lo = static_cast<int>(std::ceil(t.minFontSize));
            int hi = static_cast<int>(std::floor(t.fontSize));
            if (hi >= t.fontSize) --hi;
            result = t.minFontSize;
            if (lo <= hi) {
                // Text grows about in proportion to its size: the size that
                // proportion gives is tried first, then its neighbours, which
                // mostly settles it in two measures.
                float k = std::min(full.x > 0 ? (n.rect.w + 0.5f) / full.x : 1.0f,
                                   full.y > 0 ? (n.rect.h + 0.5f) / full.y : 1.0f);
                int size = std::clamp(static_cast<int>(std::floor(t.fontSize * k)), lo, hi);
                if (fits(size)) {
                    while (size < hi && fits(size + 1)) ++size;
                    result = static_cast<float>(size);
                } else {
                    while (size > lo && !fits(size - 1)) --size;
                    if (size > lo) result = static_cast<float>(size - 1);
                }
            }
            result = std::max(result, t.minFontSize);
        }
    }
    f = {true, t.text, n.rect.w, n.rect.h, t.fontSize, t.minFontSize, scale, t.wrap, t.bestFit, &r, result};
    return result;
}

}  // namespace eng
