#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveQueue.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

namespace {
uint64_t nextWorldId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

World::World(std::shared_ptr<AssetLibrary> assets) : assets_(std::move(assets)), id_(nextWorldId()) {
    if (!assets_) assets_ = AssetLibrary::shared();
}

World::~World() {
    // Leave the objects without callbacks: a world going away is not a removal
    // the game can react to, and components may look at each other meanwhile.
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    objects_.clear();
    leftAtQuit_.clear();
    physics_.reset();
}

AssetLibrary& World::assets() const { return *assets_; }

PhysicsWorld& World::physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*this);
    return *physics_;
}

// ---------------------------------------------------------------- objects

Object& World::createObject(std::string name, Object* parent) {
    auto obj = std::make_unique<Object>(*this, std::move(name));
    Object& o = *obj;
    o.serial_ = nextSerial_++;
    objects_.push_back(std::move(obj));
    objectsChanged();
    byTag_[o.tag()].insert(o.serial_, 0, &o);
    if (parent) o.transform().setParent(parent, false);
    // Nothing made while a scene goes away may outlive it, and a child made
    // under an object on its way out goes with it.
    if (tearingDown_ || (parent && parent->destroyed())) {
        o.destroyRequested_ = true;
        pendingRemovals_ = true;
        return o;
    }
    if (!building() && o.activeInHierarchy()) o.awoken_ = true;
    return o;
}

Object& World::instantiate(const TemplateRef& tmpl, std::optional<Vec3> position, std::optional<float> rotation,
                           Object* parent) {
    return assets().instantiate(*this, tmpl, position, rotation, parent);
}

Object& World::instantiate(std::string_view templateName, std::optional<Vec3> position,
                           std::optional<float> rotation, Object* parent) {
    return instantiate(assets().templateRef(templateName), position, rotation, parent);
}

Object& World::copyTree(const Object& original, Object* parent, CloneMap& map,
                        std::vector<std::pair<const Component*, Component*>>& components) {
    // Taken first: the copy may be going under the original itself.
    std::vector<Object*> children = original.transform().children();
    Object& o = createObject(original.name(), parent);
    map.copies[&original] = &o;
    map.copies[&original.transform()] = &o.transform();
    o.setTag(original.tag());
    o.setLayer(original.layer());
    o.setActive(original.activeSelf());
    o.transform().setLocalPosition(original.transform().localPosition());
    o.transform().setLocalRotation(original.transform().localRotation());
    o.transform().setLocalScale(original.transform().localScale());
    for (auto& cp : original.components_) {
        if (cp->removed_) continue;
        const TypeInfo* info = TypeRegistry::instance().find(*cp);
        if (!info) {
            log::warning(fmt::format("Copia de '{}' sin el componente {}: no está registrado", original.path(),
                                     cp->typeName()));
            continue;
        }
        Component& c = o.addComponent(info->create());
        c.setEnabled(cp->enabled_);
        map.copies[cp.get()] = &c;
        components.emplace_back(cp.get(), &c);
    }
    for (Object* child : children)
        if (!child->destroyed() || original.destroyed()) copyTree(*child, &o, map, components);
    return o;
}

Object& World::instantiate(const Object& original, std::optional<Vec3> position, std::optional<float> rotation,
                           Object* parent) {
    size_t before = objects_.size();
    beginBuild();
    Object* root = nullptr;
    try {
        CloneMap map;
        std::vector<std::pair<const Component*, Component*>> components;
        root = &copyTree(original, parent, map, components);
        // Fields after every copy exists, so references to later siblings remap too.
        for (auto [from, to] : components)
            for (auto& f : TypeRegistry::instance().find(*from)->fields) f.copy(from, to, map);
        if (!parent) {
            root->transform().setPosition(original.transform().position());
            root->transform().setRotation(original.transform().rotation());
        }
    } catch (...) {
        endBuild({});
        throw;
    }
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
    std::vector<Object*> created;
    for (size_t i = before; i < objects_.size(); ++i) created.push_back(objects_[i].get());
    endBuild(created);
    return *root;
}

void World::endBuild(const std::vector<Object*>& created) {
    if (--building_ > 0) return;
    for (Object* o : created)
        if (!o->destroyed() && o->activeInHierarchy() && !o->awoken_) awakeObject(*o);
}

void World::awakeObject(Object& o) {
    o.awoken_ = true;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.removed_ || c.awoken_) continue;
        c.awoken_ = true;
        guarded(c, "awake", [&] { c.awake(); });
        if (o.destroyed() || !o.activeInHierarchy()) return;
        if (c.enabled_ && !c.removed_) enableComponent(c);
    }
}

namespace {
void collectTree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (Object* c : root.transform().children()) collectTree(*c, out);
}
}  // namespace

void World::activateTree(Object& root) {
    std::vector<Object*> tree;
    collectTree(root, tree);
    std::vector<Ref<Object>> refs(tree.begin(), tree.end());
    for (auto& r : refs) {
        Object* o = r.tryGet();
        if (!o || o->destroyed() || !o->activeInHierarchy()) continue;
        if (!o->awoken_) {
            awakeObject(*o);
            continue;
        }
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.removed_) continue;
            if (!c.awoken_) {  // added while the object was inactive
                c.awoken_ = true;
                guarded(c, "awake", [&] { c.awake(); });
                if (o->destroyed() || !o->activeInHierarchy()) break;
            }
            if (c.enabled_ && !c.live_) enableComponent(c);
        }
    }
}

void World::deactivateTree(Object& root) {
    std::vector<Object*> tree;
    collectTree(root, tree);
    std::vector<Ref<Object>> refs(tree.begin(), tree.end());
    for (auto& r : refs) {
        Object* o = r.tryGet();
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->live_) disableComponent(*o->components_[i]);
    }
}

void World::enableComponent(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    if (!c.started_) startsWaiting_.emplace_back(&c);
    guarded(c, "onEnable", [&] { c.onEnable(); });
}

void World::disableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::markDestroyed(Object& o) {
    o.destroyRequested_ = true;
    for (Object* c : o.transform().children()) markDestroyed(*c);
}

void World::destroy(Object& object) {
    if (object.destroyed()) return;
    markDestroyed(object);
    pendingRemovals_ = true;
    if (physics_) physics_->noteRemoval();
}

void World::destroy(Object& object, double delaySeconds) {
    if (!(delaySeconds > 0)) {  // NaN included
        destroy(object);
        return;
    }
    if (object.destroyed()) return;
    double micros = delaySeconds * 1e6;
    if (!(micros < 1e17)) return;  // infinity (or centuries): never due
    timedRemovals_.push_back({Ref<Object>(object), waitClock_ + static_cast<int64_t>(std::llround(micros))});
}

void World::destroyAfterContacts(Object& object) {
    if (!time_.inFixedStep) return destroy(object);
    if (!object.destroyed()) removalsAfterContacts_.emplace_back(&object);
}

void World::runTimedRemovals() {
    if (timedRemovals_.empty()) return;
    auto due = [&](const TimedRemoval& t) { return time_.fixedMicros >= t.dueMicros; };
    std::vector<Ref<Object>> now;
    for (auto& t : timedRemovals_)
        if (due(t) || !t.object) now.push_back(t.object);
    std::erase_if(timedRemovals_, [&](const TimedRemoval& t) { return due(t) || !t.object; });
    for (auto& r : now)
        if (Object* o = r.tryGet()) destroy(*o);
}

void World::destroy(Component& component) {
    if (component.removed_) return;
    component.removed_ = true;
    pendingRemovals_ = true;
}

void World::dontDestroyOnLoad(Object& object) {
    if (object.transform().parent()) object.transform().setParent(nullptr, true);
    std::vector<Object*> tree;
    collectTree(object, tree);
    for (Object* o : tree) o->persistent_ = true;
}

void World::endRoutinesOf(const Component& c) {
    for (auto& e : routines_)
        if (e.owner == &c) e.dead = true;
}

void World::destroyNow(Object& o) {
    for (auto& cp : o.components_) {
        Component& c = *cp;
        if (c.live_) {
            c.live_ = false;
            guarded(c, "onDisable", [&] { c.onDisable(); });
        }
        if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
        endRoutinesOf(c);
    }
}

void World::flushRemovals() {
    for (int pass = 0; pendingRemovals_ && pass < 16; ++pass) {
        pendingRemovals_ = false;
        std::vector<Object*> doomed;
        for (auto& o : objects_)
            if (o->destroyRequested_) {
                o->flushing_ = true;
                doomed.push_back(o.get());
            }
        for (Object* o : doomed) destroyNow(*o);
        // A child given to a doomed object during those callbacks goes with it.
        for (size_t i = 0; i < doomed.size(); ++i)
            for (Object* child : std::vector<Object*>(doomed[i]->transform().children())) {
                if (child->flushing_) continue;
                child->destroyRequested_ = child->flushing_ = true;
                doomed.push_back(child);
                destroyNow(*child);
            }
        // Single components removed from surviving objects.
        for (auto& o : objects_) {
            if (o->destroyRequested_) continue;
            for (auto& cp : o->components_) {
                Component& c = *cp;
                if (!c.removed_ || !c.object_) continue;
                if (c.live_) {
                    c.live_ = false;
                    guarded(c, "onDisable", [&] { c.onDisable(); });
                }
                if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
                endRoutinesOf(c);
            }
        }
        for (auto& o : objects_) {
            if (o->destroyRequested_) continue;
            o->dropRemovedComponents();
        }
        for (Object* o : doomed) {
            Object* parent = o->transform().parent_;
            if (parent && !parent->flushing_) std::erase(parent->transform().children_, o);
        }
        purgeEndedRoutines();
        // When every object goes (the end of the game, above all), the indexes are emptied at
        // once instead of entry by entry: thousands of searches in sorted lists, for nothing.
        const bool everything = std::all_of(objects_.begin(), objects_.end(),
                                            [](const std::unique_ptr<Object>& o) { return !o || o->flushing_; });
        if (everything) clearIndexes();
        // Objects marked during this pass's callbacks get theirs in the next pass.
        if (leaveMemory_)
            for (auto& o : objects_)
                if (o->flushing_) {
                    if (!everything) forget(*o);
                    o->dropHandles();
                    o->transform().dropHandles();
                    for (auto& c : o->components_) c->dropHandles();
                    leftAtQuit_.push_back(std::move(o));
                }
        const auto erased = std::erase_if(objects_, [this, everything](const std::unique_ptr<Object>& o) {
            if (!o) return true;
            if (!o->flushing_) return false;
            if (!everything) forget(*o);
            return true;
        });
        if (erased > 0) {
            objectsChanged();
            ++objectsErased_;
        }
    }
}

// ---------------------------------------------------------------- indexes

void World::indexComponent(Component& c) {
    c.seq_ = nextComponentSeq_++;
    TypeBucket*& known = bucketByInfo_[&typeid(c)];
    if (!known) known = &byType_[std::type_index(typeid(c))];
    TypeBucket& bucket = *known;
    c.typeBucket_ = &bucket;
    bucket.list.insert(c.object().serial(), c.seq_, &c);
    if (bucket.verdicts.size() < queryOrder_.size() ||
        std::find(bucket.verdicts.begin(), bucket.verdicts.end(), -1) != bucket.verdicts.end())
        judge(bucket, c);
}

void World::unindexComponent(const Component& c) {
    if (!c.seq_ || !c.typeBucket_) return;
    static_cast<TypeBucket*>(c.typeBucket_)->list.erase(c.object().serial(), c.seq_);
}

void World::retag(Object& o, const std::string& previous) {
    if (auto it = byTag_.find(previous); it != byTag_.end()) it->second.erase(o.serial(), 0);
    if (!o.flushing_) byTag_[o.tag()].insert(o.serial(), 0, &o);
}

void World::forget(const Object& o) {
    if (auto it = byTag_.find(o.tag()); it != byTag_.end()) it->second.erase(o.serial(), 0);
    for (auto& c : o.components_) unindexComponent(*c);
}

void World::clearIndexes() {
    for (auto& [_, bucket] : byType_) bucket.list.clear();
    for (auto& [_, list] : byTag_) list.clear();
}

// Whether the class of `sample` is one of each query's, for the queries not yet answered.
void World::judge(TypeBucket& bucket, const Component& sample) const {
    bucket.verdicts.resize(queryOrder_.size(), -1);
    for (size_t q = 0; q < queryOrder_.size(); ++q) {
        if (bucket.verdicts[q] != -1) continue;
        bool is = queryOrder_[q]->matches(sample);
        bucket.verdicts[q] = is ? 1 : 0;
        if (is) queryOrder_[q]->lists.push_back(&bucket.list);
    }
}

const World::TypeQuery& World::query(std::type_index type, bool (*matches)(const Component&)) const {
    if (auto it = queries_.find(type); it != queries_.end()) return it->second;
    TypeQuery& q = queries_[type];
    q.matches = matches;
    queryOrder_.push_back(&q);
    // Classes with nothing left to ask are answered when their next component comes.
    for (auto& [_, bucket] : byType_) {
        const Component* sample = nullptr;
        bucket.list.each([&](const ComponentList::Entry& e) {
            sample = e.item;
            return true;
        });
        bucket.verdicts.resize(queryOrder_.size(), -1);
        if (sample) judge(bucket, *sample);
    }
    return q;
}

Component* World::findObjectOfExactType(std::type_index type, bool includeInactive) const {
    auto it = byType_.find(type);
    if (it == byType_.end()) return nullptr;
    Component* found = nullptr;
    it->second.list.each([&](const ComponentList::Entry& e) {
        if (e.item->removed() || !usable(e.item->object(), includeInactive)) return false;
        found = e.item;
        return true;
    });
    return found;
}

Object* World::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    Object* found = nullptr;
    it->second.each([&](const OrderedList<Object>::Entry& e) {
        if (!usable(*e.item, false)) return false;
        found = e.item;
        return true;
    });
    return found;
}

std::vector<Object*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    it->second.each([&](const OrderedList<Object>::Entry& e) {
        if (usable(*e.item, false)) out.push_back(e.item);
        return false;
    });
    return out;
}

Object* World::find(std::string_view nameOrPath, bool includeInactive) const {
    auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (auto& o : objects_)
            if (usable(*o, includeInactive) && o->name() == nameOrPath) return o.get();
        return nullptr;
    }
    std::string_view root = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyed() || o->transform().parent() || o->name() != root) continue;
        Object* found = o->transform().find(nameOrPath.substr(slash + 1));
        if (found && usable(*found, includeInactive)) return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------- routines

RoutineId World::startRoutine(Component& owner, Routine routine, std::string kind) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    h.promise().now = &waitClock_;
    h.promise().frame = &time_.frameCount;
    RoutineId id = nextRoutine_++;
    routines_.push_back({id, &owner, owner.aliveFlag(), std::move(kind), h});
    resumeRoutine(routines_.size() - 1);
    return id;
}

void World::resumeRoutine(size_t index) {
    Routine::Handle h = routines_[index].handle;
    Component* owner = routines_[index].owner;
    routines_[index].running = true;
    h.promise().wait = WaitKind::None;
    h.resume();
    // The vector may have grown while the routine ran.
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](const RoutineEntry& e) { return e.handle == h; });
    if (it == routines_.end()) return;
    it->running = false;
    if (auto err = h.promise().error) {
        h.promise().error = nullptr;
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& e) {
            reportError(*owner, "routine", e.what());
        } catch (...) {
            reportError(*owner, "routine", "unknown error");
        }
        it->dead = true;
    }
    if (h.done()) it->dead = true;
}

bool World::routineDue(const RoutineEntry& e) const {
    if (e.dead || e.running || !*e.ownerAlive || e.owner->object().destroyed()) return false;
    auto& p = e.handle.promise();
    switch (p.wait) {
        case WaitKind::Time: return false;  // on the fixed clock: resumeTimedRoutines
        case WaitKind::NextFrame: return time_.frameCount > p.suspendedFrame;
        case WaitKind::Until: {
            if (time_.frameCount <= p.suspendedFrame) return false;
            try {
                return p.condition && p.condition();
            } catch (const std::exception& ex) {
                reportError(*e.owner, "routine condition", ex.what());
                return false;
            }
        }
        case WaitKind::None: return false;
    }
    return false;
}

// Timed waits count on the fixed clock and wake right before the first fixed step whose
// time reaches theirs: what a routine does after its wait (a shot, a beam, a power-up running
// out) happens at the same step whatever the frame rate.
void World::resumeTimedRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        const RoutineEntry& e = routines_[i];
        if (e.dead || e.running || !*e.ownerAlive || e.owner->object().destroyed()) continue;
        const auto& p = e.handle.promise();
        if (p.wait == WaitKind::Time && p.wakeAt <= time_.fixedMicros) resumeRoutine(i);
    }
}

void World::stopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e.id == id) e.dead = true;
}

void World::stopRoutines(const Component& owner, std::string_view kind) {
    for (auto& e : routines_)
        if (e.owner == &owner && e.kind == kind) e.dead = true;
}

void World::stopAllRoutines(const Component& owner) { endRoutinesOf(owner); }

size_t World::runningRoutines(const Component& owner, std::string_view kind) const {
    size_t n = 0;
    for (auto& e : routines_)
        if (e.owner == &owner && !e.dead && (kind.empty() || e.kind == kind)) ++n;
    return n;
}

// ---------------------------------------------------------------- scenes

void World::setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

int World::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string World::sceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size()))
        throw Error("no scene at build index " + std::to_string(buildIndex));
    return buildList_[buildIndex];
}

void World::loadScene(std::string_view name) {
    if (!assets().hasScene(name)) throw Error("unknown scene '" + std::string(name) + "'");
    pendingScene_ = std::string(name);
}

void World::loadScene(int buildIndex) { loadScene(sceneNameAt(buildIndex)); }

std::shared_ptr<AsyncOperation> World::loadSceneAsync(std::string_view name) {
    if (!assets().hasScene(name)) throw Error("unknown scene '" + std::string(name) + "'");
    auto op = std::make_shared<AsyncOperation>();
    op->scene = std::string(name);
    asyncLoads_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(int buildIndex) {
    return loadSceneAsync(sceneNameAt(buildIndex));
}

void World::loadSceneImmediately(std::string_view name) {
    announced_ = false;
    replaceScene(std::string(name));
}

void World::tearDown(bool persistentToo, bool leaveMemory) {
    tearingDown_ = true;
    leaveMemory_ = leaveMemory;
    for (auto& o : objects_)
        if ((persistentToo || !o->persistent_) && !o->destroyRequested_) markDestroyed(*o);
    pendingRemovals_ = true;
    try {
        flushRemovals();
    } catch (...) {
        tearingDown_ = leaveMemory_ = false;
        throw;
    }
    tearingDown_ = leaveMemory_ = false;
}

void World::shutdown(bool leaveMemory) {
    tearDown(true, leaveMemory);
    waitForSaves();
}

namespace {
std::atomic<uint64_t> g_sceneActivations{0};
}

uint64_t sceneActivations() { return g_sceneActivations.load(std::memory_order_relaxed); }

void World::replaceScene(const std::string& name) {
    tearDown(false);
    commitPreferences();
    waitForSaves();
    activeScene_ = name;
    g_sceneActivations.fetch_add(1, std::memory_order_relaxed);
    assets().instantiateScene(*this, name);
    log::info("Escena activada: " + name);
    for (System* s : systems_) s->onSceneChanged(*this);
}

// A scene change asked for while the game runs: a scene whose data does not load is logged
// and the game stays in the scene it has, instead of being left with none.
bool World::sceneLoads(const std::string& name) {
    auto problem = assets().sceneProblem(name);
    if (!problem) return true;
    log::error("No se pudo cargar la escena '" + name + "': " + *problem);
    return false;
}

// What the outgoing scene saved is on disk, or has been tried, before the next one reads it.
void World::waitForSaves() {
    if (Platform* p = currentPlatform(); p && p->saves) p->saves->waitForWrites();
}

void World::commitPreferences() {
    Platform* p = currentPlatform();
    if (!p || !p->prefs) return;
    try {
        p->prefs->commit();
    } catch (const std::exception& e) {
        log::error(std::string("preferences were not saved: ") + e.what());
    }
}

void World::switchScenes() {
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        announced_ = false;
        if (sceneLoads(name)) replaceScene(name);
    }
    if (asyncLoads_.empty()) return;
    auto op = asyncLoads_.front();
    op->framesLoaded++;
    op->progress = std::min(0.9f, 0.9f * op->framesLoaded / loadFrames_);
    if (op->progress >= 0.9f && op->allowSceneActivation) {
        asyncLoads_.erase(asyncLoads_.begin());
        announced_ = false;
        if (!sceneLoads(op->scene)) return;
        replaceScene(op->scene);
        op->progress = 1.0f;
        op->isDone = true;
    }
}

// ---------------------------------------------------------------- the loop

// The components of one object from `from` up to the m it had when its visit began
// that listen to `callback`, each while it and its object are still on.
template <typename F>
void World::eachListening(Object& o, unsigned callback, F& f, size_t from, size_t m) {
    for (size_t j = from; j < m && j < o.components_.size(); ++j) {
        if (!(o.componentCallbacks(j) & callback)) continue;
        Component& c = *o.components_[j];
        if (!c.live_ || !c.started_ || c.removed_ || o.destroyed() || !o.activeInHierarchy()) continue;
        f(c);
    }
}

// Every object from `from` up to the n there were when the phase began.
template <typename F>
void World::scanLive(unsigned callback, F&& f, size_t from, size_t n) {
    for (size_t i = from; i < n && i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (!(o.callbacks_ & callback) || o.destroyed() || !o.activeInHierarchy()) continue;
        eachListening(o, callback, f, 0, o.components_.size());
    }
}

// The components there are when the phase begins, in their objects' order and then their
// own; what is made or added during the phase waits for the next (it has not started
// either). Only components that take the phase are visited, from a list of their places
// laid out again when objects or components come or go or a component's phases change: a
// visit checks each as the walk over every object did. Should objects go meanwhile (a
// scene torn down from a callback), the rest is walked as it stands then.
template <typename F>
void World::forEachLive(unsigned callback, F&& f) {
    if (!(callbacksSeen_ & callback)) return;
    const size_t n = objects_.size();
    const int phase = callback == callback::FixedUpdate ? 0 : callback == callback::Update ? 1 : 2;
    PhaseList& list = phaseLists_[phase];
    if (list.walking || (callback != callback::FixedUpdate && callback != callback::Update &&
                         callback != callback::LateUpdate)) {
        scanLive(callback, f, 0, n);
        return;
    }
    if (list.builtFor != objectsChanged_) {
        list.at.clear();
        for (size_t i = 0; i < n; ++i) {
            const Object& o = *objects_[i];
            if (!(o.callbacks_ & callback)) continue;
            for (size_t j = 0; j < o.components_.size(); ++j)
                if (o.componentCallbacks(j) & callback)
                    list.at.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(j)});
        }
        list.builtFor = objectsChanged_;
    }
    struct Walking {
        bool& flag;
        ~Walking() { flag = false; }
    } walking{list.walking};
    list.walking = true;
    const uint64_t erased = objectsErased_;
    size_t current = SIZE_MAX, m = 0;  // the object being visited, and its components then
    for (const PhaseList::Place& at : list.at) {
        Object& o = *objects_[at.object];
        if (at.object != current) {
            current = at.object;
            m = o.components_.size();
        }
        const size_t j = at.component;
        if (j >= m || j >= o.components_.size() || !(o.componentCallbacks(j) & callback)) continue;
        Component& c = *o.components_[j];
        if (!c.live_ || !c.started_ || c.removed_ || o.destroyed() || !o.activeInHierarchy()) continue;
        f(c);
        if (objectsErased_ != erased) {
            list.walking = false;
            eachListening(o, callback, f, j + 1, m);
            scanLive(callback, f, at.object + 1, n);
            return;
        }
    }
}

void World::purgeEndedRoutines() {
    std::erase_if(routines_, [](RoutineEntry& e) {
        if (!e.dead || e.running) return false;
        if (e.handle) e.handle.destroy();
        return true;
    });
}

void World::runStarts() {
    // What a start() creates or enables starts in the same call, before the
    // step or frame that follows: otherwise whether the scene's first fixed
    // step sees it would hang on the frame rate. A chain that never ends
    // (each start making the next) goes on at the next call.
    if (startsWaiting_.empty()) return;
    // What the steps made starts here or before the next step, as frames fall:
    // its waits count from the fixed clock either way.
    const int64_t clock = waitClock_;
    waitClock_ = time_.fixedMicros;
    for (int pass = 0; pass < 64 && !startsWaiting_.empty(); ++pass) runStartPass();
    waitClock_ = clock;
}

void World::runStartPass() {
    // Most steps and frames have nothing waiting for its first frame; only
    // when something was enabled since is the scan below worth its cost.
    startsWaiting_.clear();
    size_t n = objects_.size();
    for (size_t i = 0; i < n && i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (o.destroyed() || !o.activeInHierarchy()) continue;
        size_t m = o.components_.size();
        for (size_t j = 0; j < m && j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            if (!c.live_ || c.started_ || c.removed_ || o.destroyed() || !o.activeInHierarchy()) continue;
            c.started_ = true;
            guarded(c, "start", [&] { c.start(); });
        }
    }
    // Enabled during the scan behind it: these wait for the next pass.
    std::erase_if(startsWaiting_, [](const Ref<Component>& r) {
        const Component* c = r.tryGet();
        return !c || c->started_;
    });
}

void World::fixedStep() {
    time_.inFixedStep = true;
    float frameDelta = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    // Still at the last step's time: what the inputs on the fixed clock just made starts
    // there, as what the last step made did.
    runStarts();
    time_.fixedMicros += Time::kFixedStepMicros;
    const int64_t frameClock = waitClock_;
    waitClock_ = time_.fixedMicros;
    resumeTimedRoutines();
    runTimedRemovals();
    runStarts();
    forEachLive(callback::FixedUpdate, [&](Component& c) { guarded(c, "fixedUpdate", [&] { c.fixedUpdate(); }); });
    physics().step(time_.fixedDeltaTime);
    physics().dispatchContacts();
    auto removals = std::move(removalsAfterContacts_);
    removalsAfterContacts_.clear();
    for (auto& r : removals)
        if (Object* o = r.tryGet()) destroy(*o);
    waitClock_ = frameClock;
    time_.deltaTime = frameDelta;
    time_.inFixedStep = false;
}

// One frame, always in this order:
//  1. scene switch: a pending load, or a background load allowed to activate;
//  2. creation of new objects (the switched-in scene is created and awake in 1);
//  3. input and UI clicks: queued actions, platform answers (adverts), then
//     each system's input;
//  4. fixed steps due at the new game time, each: inputs on the fixed clock,
//     first frames, the fixed clock moves on, timed waits and timed removals
//     it reached, first frames of what the waits made, fixed step, physics
//     step, contact dispatch, removals asked after contacts;
//  5. first frames of components enabled since;
//  6. frame step;
//  7. next-frame and condition waits;
//  8. late frame step;
//  9. render;
// 10. removal flush.
void World::frame(double frameSeconds) {
    // An advert on screen stops the game as on a phone: game time stands still and a
    // scene change waits until the advert's answers have reached the scene that asked.
    const Platform* platform = currentPlatform();
    const IAdverts* ads = platform ? platform->adverts : nullptr;
    if (!ads || !ads->holdsScene()) switchScenes();
    const bool advertOnScreen = ads && ads->onScreen();

    int64_t nanos = static_cast<int64_t>(frameSeconds * 1e9 + 0.5) + frameRemainder_;
    int64_t micros = nanos / 1000;
    frameRemainder_ = nanos % 1000;
    int64_t scaled =
        advertOnScreen ? 0 : static_cast<int64_t>(micros * static_cast<double>(time_.timeScale) + 0.5);
    time_.unscaledMicros += micros;
    time_.gameMicros += scaled;
    time_.unscaledDeltaTime = micros / 1e6f;
    time_.deltaTime = scaled / 1e6f;
    ++time_.frameCount;
    waitClock_ = time_.gameMicros;

    auto queued = std::move(inputQueue_);
    inputQueue_.clear();
    for (auto& action : queued) {
        try {
            action();
        } catch (const std::exception& e) {
            log::error(std::string("Error en la entrada: ") + e.what());
        }
    }
    deliverPlatformCallbacks();
    runTimedInput();
    for (System* s : systems_) s->onInput(*this);

    // A long stall must not turn into a burst of physics: drop the backlog.
    constexpr int kMaxStepsPerFrame = 10;
    int steps = 0;
    while (time_.fixedMicros + Time::kFixedStepMicros <= time_.gameMicros) {
        if (++steps > kMaxStepsPerFrame) {
            time_.fixedMicros = time_.gameMicros;
            break;
        }
        // What the last step made starts before the inputs of the next one see the world,
        // as it does when a frame ends between the two.
        runStarts();
        runTimedInput();
        fixedStep();
    }

    runStarts();
    forEachLive(callback::Update, [&](Component& c) { guarded(c, "update", [&] { c.update(); }); });

    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i)
        if (routineDue(routines_[i])) resumeRoutine(i);

    forEachLive(callback::LateUpdate, [&](Component& c) { guarded(c, "lateUpdate", [&] { c.lateUpdate(); }); });

    for (System* s : systems_) s->onRender(*this);

    // Every removal request sets the flag; a frame without one only drops
    // the routines that ended.
    if (pendingRemovals_) flushRemovals();
    else purgeEndedRoutines();

    // The saves the frame asked for reach the disk once, here.
    if (Platform* p = currentPlatform()) {
        if (p->prefs) p->prefs->endFrame(time_.unscaledMicros / 1e6);
        if (p->saves) p->saves->endFrame(time_.unscaledMicros / 1e6);
    }
}

void World::queueInputAt(int64_t gameMicros, std::function<void()> action) {
    timedInput_.push_back({gameMicros, std::move(action)});
}

// The inputs due by the start of the next fixed step (time_.fixedMicros).
void World::runTimedInput() {
    if (timedInput_.empty()) return;
    std::vector<std::function<void()>> due;
    std::erase_if(timedInput_, [&](TimedInput& t) {
        if (t.dueMicros > time_.fixedMicros) return false;
        due.push_back(std::move(t.action));
        return true;
    });
    const int64_t clock = waitClock_;
    waitClock_ = time_.fixedMicros;
    for (auto& action : due) {
        try {
            action();
        } catch (const std::exception& e) {
            log::error(std::string("Error en la entrada: ") + e.what());
        }
    }
    waitClock_ = clock;
}

void World::removeSystem(System* s) { std::erase(systems_, s); }

void World::reportError(const Component& c, const char* step, const char* what) const {
    std::string path = c.object_ ? c.object_->path() : std::string("?");
    log::error(fmt::format("{}.{} en '{}': {}", c.typeName(), step, path, what));
}

}  // namespace eng
