#pragma once
// Button-style events: bindings made in scene data (a target component, one of
// its declared methods and an optional fixed argument) plus listeners added by
// code. Each call runs guarded, so a failing handler ends only itself.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class Component;
struct MethodInfo;

using ArgValue = std::variant<std::monostate, int, float, std::string, bool>;

struct Binding {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    ArgValue argument;
};

class Event {
public:
    using ListenerId = int;
    ListenerId addListener(std::function<void()> f) {
        listeners_.push_back({nextId_, std::move(f)});
        return nextId_++;
    }
    void removeListener(ListenerId id) { std::erase_if(listeners_, [&](auto& l) { return l.first == id; }); }
    void removeAllListeners() { listeners_.clear(); }
    void addBinding(Binding b) { bindings_.push_back(std::move(b)); }
    void clearBindings() { bindings_.clear(); }
    const std::vector<Binding>& bindings() const { return bindings_; }
    size_t listenerCount() const { return listeners_.size(); }
    // `context` names the source in error lines.
    void invoke(const Component* context = nullptr) const;

private:
    std::vector<Binding> bindings_;
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextId_ = 1;
};

// Code-only events with arguments (for instance "experience changed").
template <typename... A>
class Signal {
public:
    int connect(std::function<void(A...)> f) {
        slots_.push_back({next_, std::move(f)});
        return next_++;
    }
    void disconnect(int id) { std::erase_if(slots_, [&](auto& s) { return s.first == id; }); }
    void operator()(A... args) const {
        auto copy = slots_;
        for (auto& s : copy) s.second(args...);
    }
    size_t size() const { return slots_.size(); }

private:
    std::vector<std::pair<int, std::function<void(A...)>>> slots_;
    int next_ = 1;
};

}  // namespace eng
