#pragma once
// Checked handles: game code never keeps a raw pointer to an object or a
// component past a frame. A handle tests as missing once its target has been
// removed (at the end of the frame of the removal) or was never set, and using
// a missing one throws MissingReference, which the engine turns into a logged
// error that ends only the current step.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Error.h"

namespace eng {

class Trackable {
public:
    Trackable() : alive_(std::make_shared<bool>(true)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { *alive_ = false; }
    const std::shared_ptr<bool>& aliveFlag() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};

[[noreturn]] void throwMissing(const char* what);

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.raw()), alive_(other.flag()) {}

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (target) alive_ = static_cast<const Trackable*>(target)->aliveFlag();
        else alive_.reset();
    }

    bool valid() const { return ptr_ && alive_ && *alive_; }
    explicit operator bool() const { return valid(); }

    T* get() const {
        if (!valid()) throwMissing(typeid(T).name());
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // Pointer or null, never throws; for code that tests before use.
    T* tryGet() const { return valid() ? ptr_ : nullptr; }

    template <typename U>
    bool operator==(const Ref<U>& o) const { return tryGet() == o.tryGet(); }
    bool operator==(const T* p) const { return tryGet() == p; }

    T* raw() const { return ptr_; }
    const std::shared_ptr<bool>& flag() const { return alive_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};

template <typename To, typename From>
Ref<To> refCast(const Ref<From>& r) {
    return Ref<To>(dynamic_cast<To*>(r.tryGet()));
}

}  // namespace eng
