#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/WorldIndex.h"

namespace eng {

class PhysicsWorld;
class AssetLibrary;
struct TemplateRef;
struct CloneMap;

// A background scene load. Progress stops at 0.9 while activation is held.
struct AsyncOperation {
    std::string scene;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    int framesLoaded = 0;
};

// Engine-side services that take part in the frame (UI input, rendering, audio).
class System {
public:
    virtual ~System() = default;
    virtual void onInput(World&) {}
    virtual void onRender(World&) {}
    virtual void onSceneChanged(World&) {}
};

// Scenes activated so far in this process, by any world: a number that changes with each scene,
// for things said once per scene.
uint64_t sceneActivations();

class World {
public:
    explicit World(std::shared_ptr<AssetLibrary> assets = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects ----
    Object& createObject(std::string name, Object* parent = nullptr);
    Object& instantiate(const TemplateRef& tmpl, std::optional<Vec3> position = std::nullopt,
                        std::optional<float> rotation = std::nullopt, Object* parent = nullptr);
    Object& instantiate(std::string_view templateName, std::optional<Vec3> position = std::nullopt,
                        std::optional<float> rotation = std::nullopt, Object* parent = nullptr);
    // Copies a live object with its children and components, through each
    // component's declared fields; references into the copied subtree point at
    // the copy, others are kept. The copy wakes in the call, as instantiated
    // objects do (an inactive original gives an inactive copy). Without a
    // parent the copy starts at the original's world pose; under one, at the
    // original's local pose. `position`/`rotation` are world values.
    Object& instantiate(const Object& original, std::optional<Vec3> position = std::nullopt,
                        std::optional<float> rotation = std::nullopt, Object* parent = nullptr);
    void destroy(Object& object);
    // Removes `object` once `delaySeconds` of game time have passed (on the fixed
    // clock, as timed waits), whatever becomes of whoever asked; 0 or less is
    // destroy(object) now, infinity never.
    void destroy(Object& object, double delaySeconds);
    // Removes `object` once the fixed step under way has handed out every contact it
    // found (so both sides of each get theirs), before the next step; outside a fixed
    // step, now. Whether a removal waits for the frame's end must not decide how many
    // physics steps still meet the object.
    void destroyAfterContacts(Object& object);
    void destroy(Component& component);
    void dontDestroyOnLoad(Object& object);

    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    // Unique to this world within the process (an address may be taken again).
    uint64_t id() const { return id_; }

    // Lookups by type and tag read the world's indexes (kept as components and
    // objects come, go and change tag), never every object: what they find and
    // its order are those of a walk over the objects in creation order, each
    // object's components in their order.
    template <typename T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        eachOfType<T>(includeInactive, [&](T* t) {
            found = t;
            return true;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        eachOfType<T>(includeInactive, [&](T* t) {
            out.push_back(t);
            return false;
        });
        return out;
    }
    // Calls f on each component that is a T, in the order findObjectsOfType
    // gives; f returns true to stop.
    template <typename T, typename F>
    void eachOfType(bool includeInactive, F&& f) const {
        eachMatching(query(typeid(T), &isA<T>), includeInactive, [&](Component* c) {
            if constexpr (std::is_base_of_v<Component, T>) return f(static_cast<T*>(c));
            else return f(dynamic_cast<T*>(c));
        });
    }
    // The first component whose class is exactly `type` (not one derived from it).
    Component* findObjectOfExactType(std::type_index type, bool includeInactive = false) const;
    // Changes whenever a component that is a T comes or goes.
    template <typename T>
    uint64_t typeVersion() const {
        uint64_t v = 0;
        for (auto* list : query(typeid(T), &isA<T>).lists) v += list->version();
        return v;
    }
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findObjectsWithTag(std::string_view tag) const;
    // A name, or a "Root/Child" path from a root object; active objects only.
    Object* find(std::string_view nameOrPath, bool includeInactive = false) const;

    // ---- time and routines ----
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

    RoutineId startRoutine(Component& owner, Routine routine, std::string kind);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner, std::string_view kind);
    void stopAllRoutines(const Component& owner);
    size_t runningRoutines(const Component& owner, std::string_view kind) const;

    // ---- scenes ----
    void setBuildList(std::vector<std::string> names);
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(std::string_view name) const;
    std::string sceneNameAt(int buildIndex) const;
    // Replaces the scene at the start of the next frame. While the advert service
    // holds the scene (an advert on screen, or its answers not handed out yet) the
    // switch waits, as a phone's game waits behind an advert.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    // Replaces the scene now; for start-up, tests and tools.
    void loadSceneImmediately(std::string_view name);
    const std::string& activeScene() const { return activeScene_; }
    // A scene change asked for (loadScene, loadSceneAsync) or announced by a component
    // that asks for one after a wait; over once a scene switch is tried. What starts a
    // scene change or an advert does nothing while it holds: one start per press.
    bool sceneChangePending() const { return announced_ || pendingScene_ || !asyncLoads_.empty(); }
    void announceSceneChange() { announced_ = true; }
    int activeSceneBuildIndex() const { return buildIndexOf(activeScene_); }
    // Frames a background load takes to reach 0.9.
    void setBackgroundLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

    AssetLibrary& assets() const;
    PhysicsWorld& physics();

    // ---- the loop ----
    void frame(double frameSeconds);
    void queueInput(std::function<void()> action) { inputQueue_.push_back(std::move(action)); }
    // Input on the fixed-step clock: `action` runs right before the first fixed
    // step that starts at or after `gameMicros` of game time (in the input phase
    // when that step is the next one already), whatever the frame rate; inputs
    // due together run in the order queued.
    void queueInputAt(int64_t gameMicros, std::function<void()> action);
    void addSystem(System* s) { systems_.push_back(s); }
    void removeSystem(System* s);
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }
    // Removes every object, persistent ones too, with their onDisable/onDestroy,
    // as the game quitting does. The world stays usable (a scene may load again).
    // `leaveMemory`: the process ends right after, so the removed objects are not freed
    // here but kept until the world goes (which the program need not wait for either).
    void shutdown(bool leaveMemory = false);
    // True while a scene is being replaced or the game quits, during the outgoing
    // objects' onDisable/onDestroy. Objects created then are discarded unwoken.
    bool tearingDown() const { return tearingDown_; }

    // Runs f, turning any error into an error log line naming the object and component.
    template <typename F>
    void guarded(Component& c, const char* step, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportError(c, step, e.what());
        }
    }
    void reportError(const Component& c, const char* step, const char* what) const;

    // ---- used by the scene loader and components ----
    void beginBuild() { ++building_; }
    void endBuild(const std::vector<Object*>& created);
    bool building() const { return building_ > 0; }
    void activateTree(Object& root);
    void deactivateTree(Object& root);
    void enableComponent(Component& c);
    void disableComponent(Component& c);

private:
    friend class Object;
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        LifeFlag ownerAlive;
        std::string kind;
        Routine::Handle handle;
        bool dead = false;
        bool running = false;
    };
    static bool usable(const Object& o, bool includeInactive) {
        return !o.destroyed() && (includeInactive || o.activeInHierarchy());
    }

    // ---- the indexes ----
    using ComponentList = OrderedList<Component>;
    struct TypeQuery {
        bool (*matches)(const Component&);
        std::vector<const ComponentList*> lists;  // of the classes that are one
    };
    struct TypeBucket {
        ComponentList list;
        // Per query (in the order they were made): 1 is one, 0 is not, -1 not known yet.
        std::vector<signed char> verdicts;
    };
    template <typename T>
    static bool isA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    const TypeQuery& query(std::type_index type, bool (*matches)(const Component&)) const;
    void judge(TypeBucket& bucket, const Component& sample) const;
    template <typename F>
    void eachMatching(const TypeQuery& q, bool includeInactive, F&& f) const {
        auto usableComponent = [&](const Component* c) {
            return !c->removed() && usable(c->object(), includeInactive);
        };
        if (q.lists.size() == 1) {
            q.lists.front()->each([&](const ComponentList::Entry& e) { return usableComponent(e.item) && f(e.item); });
            return;
        }
        if (q.lists.empty()) return;
        std::vector<ComponentList::Entry> found;
        for (auto* list : q.lists)
            list->each([&](const ComponentList::Entry& e) {
                if (usableComponent(e.item)) found.push_back(e);
                return false;
            });
        std::sort(found.begin(), found.end(),
                  [](const ComponentList::Entry& a, const ComponentList::Entry& b) { return a.before(b.serial, b.seq); });
        for (auto& e : found)
            if (f(e.item)) return;
    }
    void indexComponent(Component& c);
    void unindexComponent(const Component& c);
    void retag(Object& o, const std::string& previous);
    void forget(const Object& o);
    void clearIndexes();
    void awakeObject(Object& o);
    Object& copyTree(const Object& original, Object* parent, CloneMap& map,
                     std::vector<std::pair<const Component*, Component*>>& components);
    void resumeRoutine(size_t index);
    bool routineDue(const RoutineEntry& e) const;
    void resumeTimedRoutines();
    void runStarts();
    void runStartPass();
    void purgeEndedRoutines();
    void fixedStep();
    void switchScenes();
    void replaceScene(const std::string& name);
    bool sceneLoads(const std::string& name);
    void commitPreferences();
    void waitForSaves();
    void tearDown(bool persistentToo, bool leaveMemory = false);
    void runTimedRemovals();
    void flushRemovals();
    void markDestroyed(Object& o);
    void destroyNow(Object& o);
    void endRoutinesOf(const Component& c);
    template <typename F>
    void forEachLive(unsigned callback, F&& f);
    template <typename F>
    static void eachListening(Object& o, unsigned callback, F& f, size_t from, size_t m);
    template <typename F>
    void scanLive(unsigned callback, F&& f, size_t from, size_t n);
    void objectsChanged() { ++objectsChanged_; }

    std::shared_ptr<AssetLibrary> assets_;
    // Kept ahead of the objects, whose removal updates them.
    mutable std::unordered_map<std::type_index, TypeBucket> byType_;
    // The same buckets by the address of a class's type_info: hashing a type_index hashes the
    // class's name, a cost paid for every component built and removed. A class whose
    // type_info has two addresses still reaches its one bucket through byType_.
    std::unordered_map<const std::type_info*, TypeBucket*> bucketByInfo_;
    mutable std::unordered_map<std::type_index, TypeQuery> queries_;
    mutable std::vector<TypeQuery*> queryOrder_;
    std::map<std::string, OrderedList<Object>, std::less<>> byTag_;
    uint64_t nextComponentSeq_ = 1;
    uint64_t id_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<Object>> leftAtQuit_;  // removed by shutdown(true), not yet freed
    bool leaveMemory_ = false;
    uint64_t nextSerial_ = 1;
    int building_ = 0;
    bool pendingRemovals_ = false;
    // The callbacks any component ever attached here overrides: a loop phase
    // none of them overrides skips its pass over the objects.
    unsigned callbacksSeen_ = 0;
    // Where the components that take each loop phase (fixed step, frame, late frame) stand,
    // by their object's place in objects_ and their own on it: a phase visits those
    // instead of every component of every object. Laid out again at the next phase after
    // objects or components came or went or a component's phases changed.
    struct PhaseList {
        struct Place {
            uint32_t object, component;
        };
        std::vector<Place> at;
        uint64_t builtFor = 0;
        bool walking = false;
    };
    PhaseList phaseLists_[3];
    uint64_t objectsChanged_ = 1;
    uint64_t objectsErased_ = 0;
    bool tearingDown_ = false;
    struct TimedRemoval {
        Ref<Object> object;
        int64_t dueMicros;
    };
    std::vector<TimedRemoval> timedRemovals_;
    std::vector<Ref<Object>> removalsAfterContacts_;

    Time time_;
    // Where a timed wait started now counts from: the fixed clock inside fixed steps, in
    // first frames and for inputs on the fixed clock; the frame's game time elsewhere.
    int64_t waitClock_ = 0;
    int64_t frameRemainder_ = 0;  // sub-microsecond carry, in nanoseconds
    std::vector<RoutineEntry> routines_;
    // Components enabled and not started yet (some may have been switched off
    // or removed since: the scan of runStarts decides).
    std::vector<Ref<Component>> startsWaiting_;
    RoutineId nextRoutine_ = 1;

    std::vector<std::string> buildList_;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    bool announced_ = false;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    int loadFrames_ = 5;

    std::vector<std::function<void()>> inputQueue_;
    struct TimedInput {
        int64_t dueMicros;
        std::function<void()> action;
    };
    std::vector<TimedInput> timedInput_;  // in the order queued
    void runTimedInput();
    std::vector<System*> systems_;
    bool quitRequested_ = false;
};

}  // namespace eng
