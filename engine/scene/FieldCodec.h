#pragma once
// How scene-data values become field values. The field's C++ type decides how
// its JSON is read, so a reference is just the path of an object.
#include <functional>
#include <unordered_map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Component.h"
#include "engine/scene/JsonQuote.h"

namespace eng {

using Json = nlohmann::ordered_json;

class World;
class Component;

// A named object template; empty when the scene leaves it unset.
struct TemplateRef {
    std::string name;
    std::shared_ptr<const Json> data;
    bool valid() const { return data != nullptr; }
    explicit operator bool() const { return valid(); }
};

struct LoadContext {
    LoadContext(World& w, std::string f) : world(w), file(std::move(f)) {}
    World& world;
    std::string file;
    const Object* object = nullptr;  // the one being built; its path is only spelled out in a message
    std::string field;
    Object* root = nullptr;               // a template's root: its paths are relative to it
    std::vector<Object*> roots;           // a scene's root objects
    // References resolved once the whole scene or template is built, each with the object
    // and field it was read for (for its message).
    struct Deferred {
        std::function<void(LoadContext&)> resolve;
        const Object* object;
        std::string field;
    };
    std::vector<Deferred> deferred;
    std::vector<std::string>* errors = nullptr;  // collect every fault instead of stopping at the first
    int depth = 0;                               // objects above the one being built, templates included
    std::vector<std::string> templates;          // the templates being built, outermost first

    [[noreturn]] void fail(const std::string& message) const;
    std::string where() const;
    Object& resolve(const std::string& path) const;
    TemplateRef templateRef(const std::string& name) const;
    // Runs f now or later with this context's current object and field names restored.
    void defer(std::function<void(LoadContext&)> f);
    void runDeferred();
    void record(const SceneDataError& e);
};

template <typename T, typename = void>
struct FieldCodec;

template <typename T>
inline void readNumber(const Json& v, T& out, LoadContext& ctx) {
    if (!v.is_number()) ctx.fail("expected a number, got " + std::string(v.type_name()));
    out = v.get<T>();
}

template <>
struct FieldCodec<int> {
    static void read(const Json& v, int& out, LoadContext& ctx) {
        if (!v.is_number_integer()) ctx.fail("expected an integer, got " + quoteJson(v));
        out = v.get<int>();
    }
};
template <>
struct FieldCodec<float> {
    static void read(const Json& v, float& out, LoadContext& ctx) {
        if (v.is_string() && (v == "Infinity" || v == "-Infinity")) {
            out = v == "Infinity" ? INFINITY : -INFINITY;
            return;
        }
        readNumber(v, out, ctx);
    }
};
template <>
struct FieldCodec<double> {
    static void read(const Json& v, double& out, LoadContext& ctx) { readNumber(v, out, ctx); }
};
template <>
struct FieldCodec<bool> {
    static void read(const Json& v, bool& out, LoadContext& ctx) {
        if (!v.is_boolean()) ctx.fail("expected true or false, got " + quoteJson(v));
        out = v.get<bool>();
    }
};
template <>
struct FieldCodec<std::string> {
    static void read(const Json& v, std::string& out, LoadContext& ctx) {
        if (!v.is_string()) ctx.fail("expected a string, got " + quoteJson(v));
        out = v.get<std::string>();
    }
};
template <>
struct FieldCodec<Vec2> {
    static void read(const Json& v, Vec2& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
    static void read(const Json& v, Vec3& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
    static void read(const Json& v, Color& out, LoadContext& ctx);
};
template <>
struct FieldCodec<TemplateRef> {
    static void read(const Json& v, TemplateRef& out, LoadContext& ctx) {
        if (v.is_null()) { out = {}; return; }
        if (!v.is_string()) ctx.fail("expected a template name, got " + quoteJson(v));
        out = ctx.templateRef(v.get<std::string>());
    }
};
template <>
struct FieldCodec<Event> {
    static void read(const Json& v, Event& out, LoadContext& ctx);
};

Component* findComponentByTypeName(Object& o, std::string_view typeName);

template <typename T>
struct FieldCodec<Ref<T>> {
    static void read(const Json& v, Ref<T>& out, LoadContext& ctx) {
        if (v.is_null()) { out = nullptr; return; }
        if (!v.is_string()) ctx.fail("expected the path of an object, got " + quoteJson(v));
        std::string path = v.get<std::string>();
        ctx.defer([&out, path](LoadContext& c) {
            Object& o = c.resolve(path);
            if constexpr (std::is_same_v<T, Object>) {
                out = &o;
            } else if constexpr (std::is_same_v<T, Transform>) {
                out = &o.transform();
            } else {
                T* t = o.getComponent<T>();
                if (!t) c.fail("object '" + path + "' has no component of the field's type");
                out = t;
            }
        });
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void read(const Json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) ctx.fail("expected an array, got " + std::string(v.type_name()));
        out.clear();
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) FieldCodec<T>::read(v[i], out[i], ctx);
    }
};

// std::vector<bool> has no bool& to hand out element by element.
template <>
struct FieldCodec<std::vector<bool>> {
    static void read(const Json& v, std::vector<bool>& out, LoadContext& ctx) {
        if (!v.is_array()) ctx.fail("expected an array, got " + std::string(v.type_name()));
        out.assign(v.size(), false);
        for (size_t i = 0; i < v.size(); ++i) {
            bool b = false;
            FieldCodec<bool>::read(v[i], b, ctx);
            out[i] = b;
        }
    }
};

// ---- copying a live object (World::instantiate of an object) ----

// Originals to their copies (objects, transforms, components) within one copied
// subtree: references into the subtree are pointed at the copy, others kept.
struct CloneMap {
    std::unordered_map<const Trackable*, Trackable*> copies;
    Trackable* find(const Trackable* original) const {
        auto it = copies.find(original);
        return it == copies.end() ? nullptr : it->second;
    }
};

template <typename T, typename = void>
struct FieldCopy {
    static void copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <typename T>
struct FieldCopy<Ref<T>> {
    static void copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
        to = from;
        if (T* target = from.tryGet())
            if (Trackable* c = map.find(static_cast<const Trackable*>(target))) to = dynamic_cast<T*>(c);
    }
};

template <typename T>
struct FieldCopy<std::vector<T>> {
    static void copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCopy<T>::copy(from[i], to[i], map);
    }
};

template <>
struct FieldCopy<std::vector<bool>> {
    static void copy(const std::vector<bool>& from, std::vector<bool>& to, const CloneMap&) { to = from; }
};

// Scene bindings are copied (retargeted like references); listeners added by
// code belong to the code that added them and stay behind.
template <>
struct FieldCopy<Event> {
    static void copy(const Event& from, Event& to, const CloneMap& map) {
        to.clearBindings();
        for (Binding b : from.bindings()) {
            FieldCopy<Ref<Component>>::copy(Ref<Component>(b.target), b.target, map);
            to.addBinding(std::move(b));
        }
    }
};

struct FieldInfo;
template <typename S>
class Members;
void copyMembers(const std::vector<FieldInfo>& fields, const void* from, void* to, const CloneMap& map);
void readMembers(const std::vector<FieldInfo>& fields, void* owner, const Json& v, LoadContext& ctx);

// Plain records with `static void declare(Members<S>&)`.
template <typename S>
const std::vector<FieldInfo>& structFields();

template <typename S>
struct FieldCodec<S, std::enable_if_t<std::is_class_v<S> && requires(Members<S>& m) { S::declare(m); }>> {
    static void read(const Json& v, S& out, LoadContext& ctx) { readMembers(structFields<S>(), &out, v, ctx); }
};

template <typename S>
struct FieldCopy<S, std::enable_if_t<std::is_class_v<S> && requires(Members<S>& m) { S::declare(m); }>> {
    static void copy(const S& from, S& to, const CloneMap& map) { copyMembers(structFields<S>(), &from, &to, map); }
};

}  // namespace eng
