/*
 * Turns the member pointers a class lists in declare() into setters, copiers and callers with the
 * types erased, so that scene code can work on it by name. Members builds the field entries, and
 * Fields adds method entries for components; both append to vectors owned elsewhere. The macro
 * enrols a class during static initialisation, and describe<C>() later fills its TypeInfo with the
 * factory, fields and methods.
 */
#pragma once
// Every component class declares its scene-settable fields and bindable methods
// once, next to the class:
//
//   class Foo : public eng::Component {
//   public:
//       static void declare(eng::Fields<Foo>& f) {
//           f.field("speed", &Foo::speed).method("Jump", &Foo::Jump);
//       }
//   };
//   PJ_REGISTER_COMPONENT(Foo)   // in Foo.cpp
//
// Plain records listed in scene data declare `static void declare(eng::Members<S>&)`.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/FieldCodec.h"

namespace eng {

// The void pointers carry no type. They must point to the very S whose Members<S> made the entry,
// since the functions cast straight back to it; a pointer to a base of S may have another address.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Json& value, LoadContext& ctx)> set;
    std::function<void(const void* from, void* to, const CloneMap& map)> copy;
};

enum class ArgKind { None, Int, Float, String, Bool };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // The ArgValue must hold the alternative that `arg` names, or std::get throws; with None it is
    // ignored.
    std::function<void(Component&, const ArgValue&)> call;
};

template <typename S>
class Members {
public:
    explicit Members(std::vector<FieldInfo>& out) : out_(out) {}
    template <typename T, typename B>
    Members& field(const char* name, T B::*member) {
        // B can differ from S: for an inherited member, &Derived::x has the type T Base::*, so B
        // is deduced as the base.
        static_assert(std::is_base_of_v<B, S>);
        out_.push_back({name, [member](void* owner, const Json& v, LoadContext& ctx) {
                            // The cast goes to S first and to B after it, because a base may sit
                            // at an offset inside S.
                            S& s = *static_cast<S*>(owner);
                            FieldCodec<T>::read(v, static_cast<B&>(s).*member, ctx);
                        },
                        [member](const void* from, void* to, const CloneMap& map) {
                            const B& a = static_cast<const B&>(*static_cast<const S*>(from));
                            B& b = static_cast<B&>(*static_cast<S*>(to));
                            FieldCopy<T>::copy(a.*member, b.*member, map);
                        }});
        return *this;
    }

protected:
    std::vector<FieldInfo>& out_;
};

template <typename S>
const std::vector<FieldInfo>& structFields() {
    // Built on the first call for each S and kept to the program's end, so pointers to its entries
    // stay good.
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> v;
        Members<S> m(v);
        S::declare(m);
        return v;
    }();
    return fields;
}

struct TypeInfo {
    std::string name;
    // std::type_index has no default constructor, so void holds the place until enroll() sets the
    // real type.
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* findField(std::string_view n) const;
    const MethodInfo* findMethod(std::string_view n) const;
};

template <typename C>
class Fields : public Members<C> {
public:
    Fields(TypeInfo& info) : Members<C>(info.fields), info_(info) {}
    // Hides the base's field(), which returns Members&; without this, .method() could not follow
    // .field() in a chain.
    template <typename T, typename B>
    Fields& field(const char* name, T B::*member) {
        Members<C>::field(name, member);
        return *this;
    }
    // The overload taken fixes the ArgKind: void Jump() gives None, void Add(int) gives Int, and a
    // string taken by value or by const reference gives String.
    template <typename B>
    Fields& method(const char* name, void (B::*m)()) {
        // The cast to C is unchecked, so the caller must pass a component of the class this entry
        // was declared for.
        return add(name, ArgKind::None, [m](Component& c, const ArgValue&) { (static_cast<C&>(c).*m)(); });
    }
    template <typename B>
    Fields& method(const char* name, void (B::*m)(int)) {
        return add(name, ArgKind::Int, [m](Component& c, const ArgValue& a) { (static_cast<C&>(c).*m)(std::get<int>(a)); });
    }
    template <typename B>
    Fields& method(const char* name, void (B::*m)(float)) {
        return add(name, ArgKind::Float,
                   [m](Component& c, const ArgValue& a) { (static_cast<C&>(c).*m)(std::get<float>(a)); });
    }
    template <typename B>
    Fields& method(const char* name, void (B::*m)(bool)) {
        return add(name, ArgKind::Bool, [m](Component& c, const ArgValue& a) { (static_cast<C&>(c).*m)(std::get<bool>(a)); });
    }
    template <typename B>
    Fields& method(const char* name, void (B::*m)(std::string)) {
        return add(name, ArgKind::String,
                   [m](Component& c, const ArgValue& a) { (static_cast<C&>(c).*m)(std::get<std::string>(a)); });
    }
    template <typename B>
    Fields& method(const char* name, void (B::*m)(const std::string&)) {
        return add(name, ArgKind::String,
                   [m](Component& c, const ArgValue& a) { (static_cast<C&>(c).*m)(std::get<std::string>(a)); });
    }

private:
    Fields& add(const char* name, ArgKind k, std::function<void(Component&, const ArgValue&)> f) {
        info_.methods.push_back({name, k, std::move(f)});
        return *this;
    }
    TypeInfo& info_;
};

// Classes enrol by name and type before main; what each declares (its fields, methods and
// factory) is put together the first time the class is looked up. A start builds a few dozen
// of the ~150 classes, and declaring them all up front was most of the time before main.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    template <typename C>
    void add(const char* name) {
        enroll(name, typeid(C), &describe<C>);
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(const Component& c) const;
    std::string_view nameOf(const Component& c) const;
    std::vector<std::string> names() const;

private:
    // A once_flag can be neither copied nor moved, so entries live behind unique_ptr, which also
    // keeps their addresses fixed for byType_. The mutable members let get() fill the entry
    // through a const pointer.
    struct Entry {
        mutable TypeInfo info;  // name and type from the start, the rest once looked up
        void (*describe)(TypeInfo&) = nullptr;
        mutable std::once_flag described;
        const TypeInfo& get() const;
    };

    template <typename C>
    static void describe(TypeInfo& info) {
        // Runs where the concrete class is still known, so a component made by name gets its own
        // class's set of overridden callbacks.
        info.create = [] {
            auto c = std::make_unique<C>();
            c->setOverriddenCallbacks(overriddenCallbacks<C>());
            return c;
        };
        Fields<C> f(info);
        // A class without a fitting declare() still gets a factory, with no fields or methods. A
        // declare() inherited from a base that takes Fields<Base>& does not fit Fields<C>, so the
        // subclass must declare the base's fields itself.
        if constexpr (requires { C::declare(f); }) C::declare(f);
    }

    void enroll(const char* name, std::type_index type, void (*describe)(TypeInfo&));
    const Entry* entryOf(const Component& c) const;

    // Owns the entries that byType_ points to. std::less<> lets find() take a string_view without
    // building a string.
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> byName_;
    std::unordered_map<std::type_index, const Entry*> byType_;
};

}  // namespace eng

// C is pasted into a variable name, so it must be a plain identifier without "::"; its spelling is
// also the name the class is looked up by.
#define PJ_REGISTER_COMPONENT(C) \
    static const bool pj_registered_##C = (::eng::TypeRegistry::instance().add<C>(#C), true);
