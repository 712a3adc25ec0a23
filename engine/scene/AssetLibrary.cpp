/*
 * Turns the JSON of scenes and templates into objects in a World. Files are parsed on first use
 * and cached; buildEntry then walks the entries depth first, setting properties, components,
 * overrides and children. Event bindings name objects by path, so they wait in the LoadContext
 * until runDeferred, when their targets exist. The same walk serves play and validation: without
 * an error list the first SceneDataError is thrown, with one it is noted and the walk goes on.
 * Instantiation brackets the walk with beginBuild and endBuild, while validation uses scratch
 * worlds whose build stays open.
 */
#include "engine/scene/AssetLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/JsonQuote.h"
#include "engine/scene/JsonText.h"

namespace eng {
namespace fs = std::filesystem;

// ---------------------------------------------------------------- load context

std::string LoadContext::where() const {
    // The object and field parts appear only when set, so code that walks the data keeps both up
    // to date for the messages of fail and record.
    std::string w = file;
    if (object) w += ": object '" + object->path() + "'";
    if (!field.empty()) w += ", field '" + field + "'";
    return w;
}

void LoadContext::fail(const std::string& message) const { throw SceneDataError(where() + ": " + message); }

// The switch between the two modes: with no list the error goes up to the caller, with a list only
// its text is kept and the caller carries on. `throw e` throws a plain SceneDataError even when
// `e` refers to a derived type.
void LoadContext::record(const SceneDataError& e) {
    if (!errors) throw e;
    errors->push_back(e.what());
}

// Inside a template, paths start at its root, and an empty path or "." means the root itself. In a
// scene there is no such root, so the first path segment must name a top-level object.
Object& LoadContext::resolve(const std::string& path) const {
    Object* found = nullptr;
    if (root) {
        found = (path.empty() || path == ".") ? root : root->transform().find(path);
    } else {
        // "Hud/Score" splits into head "Hud" and rest "Score"; without a slash the head is the
        // whole path. Several top-level objects may share a name, so the search goes on to the
        // next one when the rest is not found under this one.
        auto slash = path.find('/');
        std::string head = path.substr(0, slash);
        for (Object* r : roots) {
            if (r->name() != head) continue;
            found = slash == std::string::npos ? r : r->transform().find(path.substr(slash + 1));
            if (found) break;
        }
    }
    if (!found) fail("no object at path '" + path + "'");
    return *found;
}

TemplateRef LoadContext::templateRef(const std::string& name) const {
    if (!world.assets().hasTemplate(name)) fail("unknown template '" + name + "'");
    return world.assets().templateRef(name);
}

// The current object and field are stored with the work and put back by runDeferred before it
// runs, so a late error still names the place in the file that asked for it.
void LoadContext::defer(std::function<void(LoadContext&)> f) { deferred.push_back({std::move(f), object, field}); }

void LoadContext::runDeferred() {
    // Resolving may queue more (arrays of references inside records), which may move the
    // list: each is taken out before it runs.
    for (size_t i = 0; i < deferred.size(); ++i) {
        Deferred d = std::move(deferred[i]);
        object = d.object;
        field = std::move(d.field);
        try {
            d.resolve(*this);
        } catch (const SceneDataError& e) {
            record(e);
        }
    }
    deferred.clear();
}

// ---------------------------------------------------------------- codecs

namespace {
// An object's members and an array's items, once its type is known, walked as the vectors
// they are: through the library's iterators, which ask the value's type at every step, the
// walks were a sixth of building a scene.
const Json::object_t& membersOf(const Json& v) { return v.get_ref<const Json::object_t&>(); }
// Like membersOf, this throws the JSON library's own type error on a wrong type, which the
// SceneDataError handlers do not catch, so callers test is_array or is_object first.
const Json::array_t& itemsOf(const Json& v) { return v.get_ref<const Json::array_t&>(); }

float num(const Json& v, LoadContext& ctx) {
    if (!v.is_number()) ctx.fail("expected a number, got " + quoteJson(v));
    return v.get<float>();
}
}  // namespace

void FieldCodec<Vec2>::read(const Json& v, Vec2& out, LoadContext& ctx) {
    if (!v.is_array() || v.size() != 2) ctx.fail("expected [x, y], got " + quoteJson(v));
    out = {num(v[0], ctx), num(v[1], ctx)};
}

// With two numbers z becomes 0, which suits a position; the reader of "scale" puts it back to 1
// afterwards.
void FieldCodec<Vec3>::read(const Json& v, Vec3& out, LoadContext& ctx) {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) ctx.fail("expected [x, y] or [x, y, z], got " + quoteJson(v));
    out = {num(v[0], ctx), num(v[1], ctx), v.size() == 3 ? num(v[2], ctx) : 0.0f};
}

void FieldCodec<Color>::read(const Json& v, Color& out, LoadContext& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                try {
                    unsigned long x = std::stoul(s.substr(1), nullptr, 16);
                    // Six digits get an opaque alpha appended so that both lengths unpack alike:
                    // "#ff8000" becomes 0xff8000ff, which gives 1, 128/255, 0 and 1.
                    if (s.size() == 7) x = (x << 8) | 0xff;
                    out = {((x >> 24) & 0xff) / 255.0f, ((x >> 16) & 0xff) / 255.0f, ((x >> 8) & 0xff) / 255.0f,
                           (x & 0xff) / 255.0f};
                    return;
                } catch (const std::exception&) {
                }
            }
        }
        // Reached by a string of the wrong length, without the '#', or whose digits made stoul
        // throw. fail throws, so a string does not go on to the array test below.
        ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + quoteJson(v));
    }
    // Array components are stored as given, neither divided by 255 nor clamped, so [1, 0.5, 0] is
    // a full-strength orange with alpha 1.
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) ctx.fail("expected [r, g, b, a], got " + quoteJson(v));
    out = {num(v[0], ctx), num(v[1], ctx), num(v[2], ctx), v.size() == 4 ? num(v[3], ctx) : 1.0f};
}

// Returns the first match in component order, so with two components of one type an override
// reaches the first. Components marked removed may still be in the list and are passed over.
Component* findComponentByTypeName(Object& o, std::string_view typeName) {
    for (auto& c : o.components())
        if (!c->removed() && c->typeName() == typeName) return c.get();
    return nullptr;
}

// The shape of each binding is checked at once, but its target and method are looked up later,
// because the target may be an object further down the file that is not built yet.
void FieldCodec<Event>::read(const Json& v, Event& out, LoadContext& ctx) {
    if (!v.is_array()) ctx.fail("expected an array of bindings");
    for (const auto& b : itemsOf(v)) {
        if (!b.is_object() || !b.contains("target") || !b.contains("method") || !b["target"].is_string() ||
            !b["method"].is_string())
            ctx.fail("a binding needs \"target\" and \"method\" strings: " + quoteJson(b));
        if (b.contains("component") && !b["component"].is_string())
            ctx.fail("a binding's \"component\" must be a type name: " + quoteJson(b));
        for (auto& [k, _] : membersOf(b))
            if (k != "target" && k != "method" && k != "component" && k != "arg")
                ctx.fail("unknown binding key '" + k + "'");
        std::string target = b["target"], method = b["method"];
        std::string comp = b.value("component", "");
        // Every argument is a plain value: a list or record is kept only as its quote for the
        // message, since copying one nested thousands deep would recurse as deep.
        const bool plain = !b.contains("arg") || !b["arg"].is_structured();
        Json arg = b.contains("arg") && plain ? b["arg"] : Json();
        std::string argText = b.contains("arg") ? quoteJson(b["arg"]) : "null";
        // `out` is captured by reference, so the event must stay at its address until runDeferred
        // has run. The other values are copied because they are locals of this loop and are gone
        // by then.
        ctx.defer([&out, target, method, comp, arg, plain, argText](LoadContext& c) {
            Object& o = c.resolve(target);
            Component* found = nullptr;
            const MethodInfo* m = nullptr;
            // Without a "component" the first component that has the method wins, so the order of
            // components on the target matters. A component lacking the method does not end the
            // search.
            for (auto& cp : o.components()) {
                auto* info = TypeRegistry::instance().find(*cp);
                if (!info || (!comp.empty() && info->name != comp)) continue;
                if ((m = info->findMethod(method))) { found = cp.get(); break; }
            }
            if (!found)
                c.fail("no component" + (comp.empty() ? std::string() : " '" + comp + "'") + " on '" + target +
                       "' has a bindable method '" + method + "'");
            ArgValue a;
            auto bad = [&](const char* want) { c.fail("method '" + method + "' takes " + want + ", got " + argText); };
            // bad() throws, so each conversion runs only on a value of the right kind. An Int
            // refuses 2.0 while a Float accepts 2. For None, a list or record left `arg` null, so
            // `plain` is what tells it from a missing argument.
            switch (m->arg) {
                case ArgKind::None: if (!arg.is_null() || !plain) bad("no argument"); break;
                case ArgKind::Int: if (!arg.is_number_integer()) bad("an integer"); a = arg.get<int>(); break;
                case ArgKind::Float: if (!arg.is_number()) bad("a number"); a = arg.get<float>(); break;
                case ArgKind::String: if (!arg.is_string()) bad("a string"); a = arg.get<std::string>(); break;
                case ArgKind::Bool: if (!arg.is_boolean()) bad("true or false"); a = arg.get<bool>(); break;
            }
            out.addBinding({Ref<Component>(found), m, a});
        });
    }
}

// Reads a nested record and extends the field name as it goes: member "x" of a record in field
// "area" is reported as "area.x". When errors are collected, a bad member is noted and its
// siblings are still read.
void readMembers(const std::vector<FieldInfo>& fields, void* owner, const Json& v, LoadContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an object, got " + quoteJson(v));
    std::string outer = ctx.field;
    for (auto& [k, value] : membersOf(v)) {
        const FieldInfo* f = nullptr;
        for (auto& fi : fields)
            if (fi.name == k) f = &fi;
        ctx.field = outer + "." + k;
        if (!f) {
            ctx.record(SceneDataError(ctx.where() + ": unknown field"));
            continue;
        }
        try {
            f->set(owner, value, ctx);
        } catch (const SceneDataError& e) {
            ctx.record(e);
        }
    }
    ctx.field = outer;
}

void copyMembers(const std::vector<FieldInfo>& fields, const void* from, void* to, const CloneMap& map) {
    for (auto& f : fields) f.copy(from, to, map);
}

// Bindings from data run first, in order, then the listeners added by code. A binding whose target
// no longer exists is skipped without an error.
void Event::invoke(const Component* context) const {
    for (const auto& b : bindings_) {
        Component* c = b.target.tryGet();
        if (!c || !b.method) continue;
        c->world().guarded(*c, b.method->name.c_str(), [&] { b.method->call(*c, b.argument); });
    }
    // Iterating a copy lets a listener add or remove listeners while the event runs. One removed
    // by an earlier listener is still called this time, and one added waits for the next invoke.
    auto copy = listeners_;
    for (auto& [id, f] : copy) {
        // Each listener has its own try, so one that throws does not keep the later ones from
        // running. Without a context component there is no world to report to, hence the log.
        try {
            f();
        } catch (const std::exception& e) {
            if (context) context->world().reportError(*context, "event", e.what());
            else log::error(std::string("Error en un evento: ") + e.what());
        }
    }
}

// ---------------------------------------------------------------- library

AssetLibrary::AssetLibrary(fs::path root) : root_(std::move(root)) {
    // Without a project.json the settings are an empty object, so each lookup falls to its
    // default: no build list, and "Default" as the one known layer. A file that is present but
    // malformed makes the constructor throw.
    fs::path p = root_ / "project.json";
    project_ = fs::exists(p) ? readJson(p) : std::make_shared<const Json>(Json::object());
    indexTemplates();
}

namespace {
// A function-local static is built on first use, so the slot is ready even when asked for during
// static initialisation.
std::shared_ptr<AssetLibrary>& sharedSlot() {
    static std::shared_ptr<AssetLibrary> slot;
    return slot;
}
}  // namespace

// The library is created on the first call, unless setSharedRoot filled the slot before. An empty
// environment variable counts as unset and gives the compiled-in folder.
std::shared_ptr<AssetLibrary> AssetLibrary::shared() {
    auto& s = sharedSlot();
    if (!s) {
        const char* env = std::getenv("PILLARJUMP_ASSETS");
        s = std::make_shared<AssetLibrary>(env && *env ? fs::path(env) : fs::path(PJ_ASSETS_DIR));
    }
    return s;
}

// Replaces the library for later callers of shared(); whoever still holds the former pointer keeps
// using the former library and its cache.
void AssetLibrary::setSharedRoot(const fs::path& root) { sharedSlot() = std::make_shared<AssetLibrary>(root); }

// A template is known by its file name alone: templates/ui/Button.json is "Button". Names must
// therefore be unique across all subfolders, since a second "Button" takes the place of the first.
// Run from the constructor, so files added later are not picked up.
void AssetLibrary::indexTemplates() {
    fs::path dir = root_ / "templates";
    if (!fs::exists(dir)) return;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json")
            templateFiles_[e.path().stem().string()] = e.path();
}

// The cache is keyed by the path as spelled and its entries are not refreshed, so later edits on
// disk go unseen by this library. Callers share the one parsed document, which is why it is const.
// A failed read or parse is not cached and is tried again on the next call.
std::shared_ptr<const Json> AssetLibrary::readJson(const fs::path& file) const {
    auto key = file.string();
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw SceneDataError(file.string() + ": cannot be read");
    // In one read of the file's size: through a string stream it took a tenth of the parse.
    std::string text;
    // The file was opened at its end, so the position is its size. The text is cut to gcount
    // afterwards in case fewer bytes arrived than the size promised.
    const std::streamoff size = in.tellg();
    if (size >= 0 && in.seekg(0)) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<size_t>(in.gcount()));
    } else {
        // For a stream that cannot report its size or seek. The failed calls leave error bits set,
        // and reads would return nothing until they are cleared.
        in.clear();
        in.seekg(0);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    std::shared_ptr<const Json> j;
    try {
        j = std::make_shared<const Json>(parseJsonText(text));
    } catch (const std::exception& e) {
        throw SceneDataError(file.string() + ": not valid JSON: " + e.what());
    }
    cache_[key] = j;
    return j;
}

// A missing list is an empty one, but a single entry that is not a string rejects the whole list.
// Entries are numbered from 0 in the message.
std::vector<std::string> AssetLibrary::buildList() const {
    std::vector<std::string> out;
    if (!project_->contains("buildList")) return out;
    const Json& list = (*project_)["buildList"];
    if (!list.is_array()) throw SceneDataError("project.json: \"buildList\" must be an array of scene names");
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            throw SceneDataError("project.json: build list entry " + std::to_string(i) + " is " +
                                 list[i].type_name() + ", not a scene name");
        out.push_back(list[i].get<std::string>());
    }
    return out;
}

// A layer's number is its place in the list: with ["Default", "Enemies"], "Enemies" is 1. Entries
// that are not strings still take up a number. "Default" is 0 even when unlisted, and any other
// unknown name gives -1.
int AssetLibrary::layerIndex(std::string_view name) const {
    // Layers that are not a list name no layer (validate_assets reports them); a lookup at run
    // time must not throw for them.
    if (project_->contains("layers") && (*project_)["layers"].is_array()) {
        auto& layers = (*project_)["layers"];
        for (size_t i = 0; i < layers.size(); ++i)
            if (layers[i].is_string() && layers[i].get_ref<const std::string&>() == name) return static_cast<int>(i);
    }
    return name == "Default" ? 0 : -1;
}

// Looks at the disk on each call, whereas hasTemplate consults the index made at construction.
bool AssetLibrary::hasScene(std::string_view name) const {
    return fs::exists(root_ / "scenes" / (std::string(name) + ".json"));
}

bool AssetLibrary::hasTemplate(std::string_view name) const { return templateFiles_.count(std::string(name)) > 0; }

// The template's file is parsed when a reference to it is first made, so a malformed file surfaces
// here and not when the library is created. The returned reference shares the cached document.
TemplateRef AssetLibrary::templateRef(std::string_view name) const {
    auto it = templateFiles_.find(name);
    if (it == templateFiles_.end()) throw SceneDataError("unknown template '" + std::string(name) + "'");
    return {std::string(name), readJson(it->second)};
}

std::vector<std::string> AssetLibrary::sceneNames() const {
    std::vector<std::string> out;
    fs::path dir = root_ / "scenes";
    if (fs::exists(dir))
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    // Directory iteration has no defined order; sorting makes validateAll visit scenes, and so
    // report them, in the same order on each run.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> AssetLibrary::templateNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : templateFiles_) out.push_back(n);
    return out;
}

// ---------------------------------------------------------------- building

namespace {

// An object entry's own keys, each looked up once while its keys are read.
struct EntryKeys {
    // The slots point into the entry's own JSON, which must outlive them; a null slot means the
    // key is absent.
    const Json* name = nullptr;
    const Json* tag = nullptr;
    const Json* layer = nullptr;
    const Json* active = nullptr;
    const Json* position = nullptr;
    const Json* rotation = nullptr;
    const Json* scale = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;
    const Json* tmpl = nullptr;
    const Json* overrides = nullptr;

    // The slot of a key, nullptr for a key an entry does not have.
    const Json** slot(std::string_view k) {
        // Switching on the length first leaves at most four comparisons for a key. A new key must
        // go under the case of its own length, or it is reported as unknown.
        switch (k.size()) {
            case 3: return k == "tag" ? &tag : nullptr;
            case 4: return k == "name" ? &name : nullptr;
            case 5: return k == "layer" ? &layer : k == "scale" ? &scale : nullptr;
            case 6: return k == "active" ? &active : nullptr;
            case 8: return k == "position" ? &position : k == "rotation" ? &rotation : k == "children" ? &children
                         : k == "template" ? &tmpl : nullptr;
            case 9: return k == "overrides" ? &overrides : nullptr;
            case 10: return k == "components" ? &components : nullptr;
            default: return nullptr;
        }
    }
};

// Serves both new components and overrides. "type" has been used by the caller, and "enabled" is
// set on the component itself instead of being looked up among the type's fields. Each field has
// its own try, so a validation run reports all the bad ones.
void applyComponentFields(Component& c, const TypeInfo& info, const Json& spec, LoadContext& ctx) {
    for (auto& [k, v] : membersOf(spec)) {
        if (k == "type") continue;
        ctx.field = k;
        try {
            if (k == "enabled") {
                if (!v.is_boolean()) ctx.fail("expected true or false");
                c.setEnabled(v.get<bool>());
                continue;
            }
            const FieldInfo* f = info.findField(k);
            if (!f) ctx.fail("unknown field of " + info.name);
            f->set(&c, v, ctx);
        } catch (const SceneDataError& e) {
            ctx.record(e);
        }
    }
    ctx.field.clear();
}

// Components are added in list order, and each has its fields read before the next is created. An
// entry with a missing or unknown type adds nothing, and the loop goes on when errors are being
// collected.
void addComponents(Object& o, const Json& list, LoadContext& ctx) {
    if (!list.is_array()) ctx.fail("\"components\" must be an array");
    for (auto& spec : itemsOf(list)) {
        try {
            if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string())
                ctx.fail("a component needs a \"type\" string");
            std::string type = spec["type"];
            const TypeInfo* info = TypeRegistry::instance().find(type);
            if (!info) ctx.fail("unknown component type '" + type + "'");
            Component& c = o.addComponent(info->create());
            applyComponentFields(c, *info, spec, ctx);
        } catch (const SceneDataError& e) {
            ctx.record(e);
        }
    }
}

// "Arm/Hand:SpriteRenderer" means the SpriteRenderer on the child at Arm/Hand, and plain
// "SpriteRenderer" the one on the object itself. Overrides change components that exist already;
// they do not add any.
void applyOverrides(Object& o, const Json& overrides, LoadContext& ctx) {
    if (!overrides.is_object()) ctx.fail("\"overrides\" must be an object of \"[child/path:]Type\" keys");
    for (auto& [key, fields] : membersOf(overrides)) {
        try {
            auto colon = key.rfind(':');
            std::string childPath = colon == std::string::npos ? "" : key.substr(0, colon);
            std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
            Object* target = childPath.empty() ? &o : o.transform().find(childPath);
            if (!target) ctx.fail("override of missing child '" + childPath + "'");
            Component* c = findComponentByTypeName(*target, type);
            if (!c) ctx.fail("override of missing component '" + type + "'");
            if (!fields.is_object()) ctx.fail("override of '" + type + "' must be an object");
            applyComponentFields(*c, *TypeRegistry::instance().find(*c), fields, ctx);
        } catch (const SceneDataError& e) {
            ctx.record(e);
        }
    }
}

// Properties are applied in the order written here, whatever their order in the file. An absent
// key leaves the object as it is, which is how an entry made from a template keeps the template's
// values.
void applyObjectProperties(Object& o, const EntryKeys& e, LoadContext& ctx) {
    ctx.field = "";
    auto guard = [&](const char* key, const Json* value, auto f) {
        if (!value) return;
        ctx.field = key;
        try {
            f(*value);
        } catch (const SceneDataError& err) {
            ctx.record(err);
        }
        ctx.field.clear();
    };
    guard("tag", e.tag, [&](const Json& v) { std::string t; FieldCodec<std::string>::read(v, t, ctx); o.setTag(t); });
    // An integer goes straight to setLayer, while a name is looked up in the project's layer list
    // and fails if it is not there.
    guard("layer", e.layer, [&](const Json& v) {
        if (v.is_number_integer()) { o.setLayer(v.get<int>()); return; }
        std::string name;
        FieldCodec<std::string>::read(v, name, ctx);
        int idx = ctx.world.assets().layerIndex(name);
        if (idx < 0) ctx.fail("unknown layer '" + name + "'");
        o.setLayer(idx);
    });
    guard("position", e.position,
          [&](const Json& v) { Vec3 p; FieldCodec<Vec3>::read(v, p, ctx); o.transform().setLocalPosition(p); });
    guard("rotation", e.rotation,
          [&](const Json& v) { float r; FieldCodec<float>::read(v, r, ctx); o.transform().setLocalRotation(r); });
    guard("scale", e.scale, [&](const Json& v) {
        Vec3 s{1, 1, 1};
        FieldCodec<Vec3>::read(v, s, ctx);
        // The Vec3 codec fills a missing z with 0, which would flatten the object's depth scale:
        // [2, 2] has to end as (2, 2, 1).
        if (v.size() == 2) s.z = 1;
        o.transform().setLocalScale(s);
    });
    guard("active", e.active, [&](const Json& v) { bool a; FieldCodec<bool>::read(v, a, ctx); o.setActive(a); });
}

}  // namespace

// Deep enough for any scene a person writes; what is deeper is a mistake (or a template that
// includes itself through others), and the loops over a hierarchy walk it by recursion.
constexpr int kMaxNesting = 128;
// A type of its own lets the loop over children pass this error upwards while it records other
// SceneDataErrors and goes on with the next child.
struct NestingTooDeep : SceneDataError {
    using SceneDataError::SceneDataError;
};

// Builds one entry and everything below it. With `templateRoot` the object becomes the one that
// paths in this context start from. If it throws, ctx.object may still point at an inner object,
// which the loop over children puts right.
Object& buildEntry(const Json& e, Object* parent, LoadContext& ctx, bool templateRoot) {
    if (!e.is_object()) ctx.fail("an object entry must be a JSON object");
    // Top-level entries have depth 0, so 128 levels are built and the 129th is refused.
    if (ctx.depth >= kMaxNesting)
        throw NestingTooDeep(ctx.where() + ": objects nest more than " + std::to_string(kMaxNesting) + " levels deep");
    const Object* savedObject = ctx.object;
    EntryKeys keys;
    // The keys are gathered before anything is built, so the steps below run in a fixed order
    // however the file orders them.
    for (auto& [k, v] : membersOf(e)) {
        if (const Json** slot = keys.slot(k)) *slot = &v;
        else ctx.record(SceneDataError(ctx.where() + ": unknown object key '" + k + "'"));
    }

    Object* o = nullptr;
    if (keys.tmpl) {
        std::string name = keys.tmpl->is_string() ? keys.tmpl->get<std::string>() : "";
        TemplateRef t = ctx.templateRef(name);
        // The list holds the templates being built around this entry, so A including B including A
        // is refused as "A -> B -> A". Using one template for two siblings is fine, because each
        // inclusion extends its own copy of the list.
        if (std::find(ctx.templates.begin(), ctx.templates.end(), name) != ctx.templates.end()) {
            std::string chain;
            for (auto& n : ctx.templates) chain += n + " -> ";
            ctx.fail("template '" + name + "' includes itself (" + chain + name + ")");
        }
        // The template gets its own context so that its paths start at its own root and its errors
        // name its own file. The error list, the depth and the chain of templates carry over, so
        // the nesting limit counts across inclusions.
        LoadContext sub{ctx.world, "templates/" + name + ".json"};
        sub.errors = ctx.errors;
        sub.depth = ctx.depth;
        sub.templates = ctx.templates;
        sub.templates.push_back(name);
        o = &buildEntry(*t.data, parent, sub, true);
        // The template's bindings are resolved before this entry renames the object, applies
        // overrides or adds children, so they see the template as it was written.
        sub.runDeferred();
        if (!keys.name) o->setName(name);
    } else {
        o = &ctx.world.createObject("Object", parent);  // named below
    }
    if (keys.name && keys.name->is_string()) o->setName(keys.name->get_ref<const std::string&>());
    else if (keys.name)
        ctx.record(SceneDataError(ctx.where() + ": \"name\" must be a string, got " + quoteJson(*keys.name)));
    // A template context has a root, so its objects stay out of `roots`, which collects the
    // top-level objects of a scene for resolve. An object built from a template at the top of a
    // scene is listed by the scene's context, under the name this entry gave it.
    if (templateRoot && !ctx.root) ctx.root = o;
    if (!parent && !ctx.root) ctx.roots.push_back(o);
    ctx.object = o;

    applyObjectProperties(*o, keys, ctx);
    if (keys.components) {
        try {
            addComponents(*o, *keys.components, ctx);
        } catch (const SceneDataError& err) {
            ctx.record(err);
        }
    }
    // Runs before this entry's own children are built, so override paths reach the children that
    // came with the template.
    if (keys.overrides) {
        try {
            applyOverrides(*o, *keys.overrides, ctx);
        } catch (const SceneDataError& err) {
            ctx.record(err);
        }
    }
    if (keys.children) {
        if (!keys.children->is_array()) ctx.record(SceneDataError(ctx.where() + ": \"children\" must be an array"));
        else
            for (auto& child : itemsOf(*keys.children)) {
                // The context is shared by all siblings, so each way out of the recursion has to
                // lower the depth again; otherwise a few failed children would use up the limit.
                ++ctx.depth;
                try {
                    buildEntry(child, o, ctx);
                } catch (const NestingTooDeep&) {
                    --ctx.depth;
                    throw;  // one report for a runaway nesting, not one per level on the way up
                } catch (const SceneDataError& err) {
                    --ctx.depth;
                    ctx.record(err);
                    // A child that threw skipped its own restore, and later messages would name it
                    // in place of this object.
                    ctx.object = o;
                    continue;
                }
                --ctx.depth;
                ctx.object = o;
            }
    }
    ctx.object = savedObject;
    return *o;
}

namespace {
// Problems with one key or entry go through record, so a validation run covers the whole scene. A
// scene that is not an object or lacks "objects" cannot be walked and fails outright.
void buildScene(World& world, const Json& scene, LoadContext& ctx) {
    if (!scene.is_object()) ctx.fail("a scene must be a JSON object");
    // Each scene starts from the default; the last scene's gravity must not leak in.
    world.physics().setGravity({0, -9.81f});
    for (auto& [k, v] : membersOf(scene)) {
        if (k == "objects") continue;
        if (k == "gravity") {
            ctx.field = "gravity";
            Vec2 g;
            try {
                FieldCodec<Vec2>::read(v, g, ctx);
                world.physics().setGravity(g);
            } catch (const SceneDataError& e) {
                ctx.record(e);
            }
            ctx.field.clear();
            continue;
        }
        ctx.record(SceneDataError(ctx.file + ": unknown scene key '" + k + "'"));
    }
    if (!scene.contains("objects") || !scene["objects"].is_array()) ctx.fail("a scene needs an \"objects\" array");
    for (auto& entry : scene["objects"]) {
        try {
            buildEntry(entry, nullptr, ctx);
        } catch (const SceneDataError& e) {
            ctx.record(e);
        }
    }
    // Runs after the last entry, so a binding may name any object of the scene, wherever it stands
    // in the file.
    ctx.runDeferred();
}
}  // namespace

// The file is read before beginBuild, so one that is missing or malformed throws with no build
// open.
void AssetLibrary::instantiateScene(World& world, const std::string& name) {
    fs::path file = root_ / "scenes" / (name + ".json");
    auto data = readJson(file);
    size_t before = world.objects().size();
    world.beginBuild();
    LoadContext ctx{world, "scenes/" + name + ".json"};
    try {
        buildScene(world, *data, ctx);
    } catch (...) {
        // The build has to be closed on the failing path too, or the world would stay in the
        // middle of it. The empty list hands over no objects, and the error then goes on to the
        // caller.
        std::vector<Object*> none;
        world.endBuild(none);
        throw;
    }
    std::vector<Object*> created;
    // New objects are told apart by index: everything past the count taken before the build
    // belongs to it. This relies on the world appending objects and removing none while a build is
    // open.
    for (size_t i = before; i < world.objects().size(); ++i) created.push_back(world.objects()[i].get());
    world.endBuild(created);
}

Object& AssetLibrary::instantiate(World& world, const TemplateRef& tmpl, std::optional<Vec3> position,
                                  std::optional<float> rotation, Object* parent) {
    if (!tmpl.valid()) throw MissingReference("template not set");
    size_t before = world.objects().size();
    world.beginBuild();
    Object* root = nullptr;
    try {
        LoadContext ctx{world, "templates/" + tmpl.name + ".json"};
        // The chain starts with the template itself, so one that includes itself is caught at the
        // first inclusion.
        ctx.templates.push_back(tmpl.name);
        root = &buildEntry(*tmpl.data, parent, ctx, true);
        ctx.runDeferred();
        if (!tmpl.data->contains("name")) root->setName(tmpl.name);
    } catch (...) {
        std::vector<Object*> none;
        world.endBuild(none);
        throw;
    }
    // Applied after the template's own values, so a given position or rotation wins and an omitted
    // one keeps what the template says. It comes before endBuild, so the objects are in place when
    // the build ends.
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
    std::vector<Object*> created;
    for (size_t i = before; i < world.objects().size(); ++i) created.push_back(world.objects()[i].get());
    world.endBuild(created);
    return *root;
}

namespace {
// Checks may be registered from static initialisers in other source files; a function-local static
// makes sure the list exists by then.
std::vector<AssetLibrary::SceneCheck>& sceneChecks() {
    static std::vector<AssetLibrary::SceneCheck> checks;
    return checks;
}
}  // namespace

void AssetLibrary::addSceneCheck(SceneCheck check) { sceneChecks().push_back(std::move(check)); }

// Trial-builds a scene and returns its first error, or nullopt when there is none. Either answer
// is remembered, so a scene is built once per library. The library must be owned by a shared_ptr,
// since shared_from_this throws otherwise. The checks added with addSceneCheck are not run here.
std::optional<std::string> AssetLibrary::sceneProblem(const std::string& name) {
    if (auto it = checkedScenes_.find(name); it != checkedScenes_.end()) return it->second;
    std::vector<std::string> errors;
    try {
        World scratch(shared_from_this());
        scratch.beginBuild();  // never ended: nothing wakes, nothing runs
        LoadContext ctx{scratch, "scenes/" + name + ".json"};
        ctx.errors = &errors;
        buildScene(scratch, *readJson(root_ / "scenes" / (name + ".json")), ctx);
    } catch (const std::exception& e) {
        errors.push_back(e.what());
    }
    std::optional<std::string> problem;
    if (!errors.empty()) problem = errors.front();
    checkedScenes_[name] = problem;
    return problem;
}

std::vector<std::string> AssetLibrary::validateAll() {
    std::vector<std::string> errors;
    auto self = shared_from_this();
    std::vector<std::string> scenes;
    try {
        scenes = buildList();
    } catch (const SceneDataError& e) {
        // A broken build list is one error among others: `scenes` stays empty, the search for
        // missing scenes finds nothing to do, and the remaining files are still checked.
        errors.push_back(e.what());
    }
    for (auto& name : scenes)
        if (!hasScene(name)) errors.push_back("project.json: build list names missing scene '" + name + "'");
    for (auto& e : checkProjectSettings(*project_)) errors.push_back(e);
    // Each file gets a fresh world, so objects and gravity from one do not affect the next. An
    // exception that escapes the build ends the work on that file, including its scene checks, but
    // not the run.
    auto check = [&](const std::string& file, auto build) {
        try {
            World scratch(self);
            scratch.beginBuild();  // never ended: nothing wakes, nothing runs
            LoadContext ctx{scratch, file};
            ctx.errors = &errors;
            build(scratch, ctx);
            for (auto& c : sceneChecks()) c(scratch, file, errors);
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    };
    for (auto& name : sceneNames())
        check("scenes/" + name + ".json", [&](World& w, LoadContext& ctx) {
            buildScene(w, *readJson(root_ / "scenes" / (name + ".json")), ctx);
        });
    for (auto& name : templateNames())
        check("templates/" + name + ".json", [&](World& w, LoadContext& ctx) {
            auto t = templateRef(name);
            // Seeds the chain as instantiate does, so a template that includes itself is reported
            // in the same way.
            ctx.templates.push_back(name);
            buildEntry(*t.data, nullptr, ctx, true);
            ctx.runDeferred();
        });
    return errors;
}

}  // namespace eng
