#pragma once
// Checked handles: game code never keeps a raw pointer to an object or a
// component past a frame. A handle tests as missing once its target has been
// removed (at the end of the frame of the removal) or was never set, and using
// a missing one throws MissingReference, which the engine turns into a logged
// error that ends only the current step.
#include <string>
#include <utility>
#include <type_traits>

#include "engine/core/Error.h"

namespace eng {

// Whether a target still lives, shared by the target and its handles. Game
// code runs on the engine's one thread, so the count of holders is a plain
// integer: copying a handle is an add, not an atomic operation, and contact
// dispatch copies handles by the thousand every step.
class LifeFlag {
public:
    LifeFlag() = default;
    static LifeFlag living() {
        LifeFlag f;
        f.life_ = new Life;
        return f;
    }
    LifeFlag(const LifeFlag& o) noexcept : life_(o.life_) {
        if (life_) ++life_->holders;
    }
    LifeFlag(LifeFlag&& o) noexcept : life_(o.life_) { o.life_ = nullptr; }
    LifeFlag& operator=(LifeFlag o) noexcept {
        std::swap(life_, o.life_);
        return *this;
    }
    ~LifeFlag() { release(); }

    void reset() noexcept {
        release();
        life_ = nullptr;
    }
    explicit operator bool() const noexcept { return life_ != nullptr; }
    bool& operator*() const noexcept { return life_->alive; }

private:
    struct Life {
        bool alive = true;
        unsigned holders = 1;
    };
    // GCC cannot tell two flags' blocks apart once handles are inlined into a
    // self-assignment, and warns of a use after free that cannot happen.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    void release() noexcept {
        if (life_ && --life_->holders == 0) delete life_;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    Life* life_ = nullptr;
};

class Trackable {
public:
    Trackable() : alive_(LifeFlag::living()) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { *alive_ = false; }
    const LifeFlag& aliveFlag() const { return alive_; }
    // Handles to it test as missing from now on, though it is not freed yet.
    void dropHandles() { *alive_ = false; }

private:
    LifeFlag alive_;
};

[[noreturn]] void throwMissing(const char* what);

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Made straight from the target's flag: contact dispatch makes handles
    // for every listener of every contact.
    Ref(T* target) : ptr_(target), alive_(target ? static_cast<const Trackable*>(target)->aliveFlag() : LifeFlag()) {}
    Ref(T& target) : Ref(&target) {}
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
    const LifeFlag& flag() const { return alive_; }

private:
    T* ptr_ = nullptr;
    LifeFlag alive_;
};

template <typename To, typename From>
Ref<To> refCast(const Ref<From>& r) {
    return Ref<To>(dynamic_cast<To*>(r.tryGet()));
}

}  // namespace eng
