/*
 * Passes a component's requests on to the world through the object it is attached to. The enabled
 * flag and callback mask can be set before attachment, but the time and routine calls dereference
 * the object and need it attached.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

const Time& Component::time() const { return object_->world().time(); }

void Component::setOverriddenCallbacks(unsigned mask) {
    callbacks_ = mask & callback::All;
    if (object_) object_->noteCallbacks(*this);
}

void Component::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // In these states the new flag is stored and no callback runs. The object test must precede
    // world(), which dereferences object_.
    if (removed_ || !object_ || object_->destroyed() || world().building()) return;
    if (!object_->activeInHierarchy() || !object_->awoken_) return;
    if (e) world().enableComponent(*this);
    else world().disableComponent(*this);
}

std::string_view Component::typeName() const { return TypeRegistry::instance().nameOf(*this); }

RoutineId Component::startRoutine(Routine routine, std::string kind) {
    return world().startRoutine(*this, std::move(routine), std::move(kind));
}
void Component::stopRoutine(RoutineId id) { world().stopRoutine(id); }
void Component::stopRoutines(std::string_view kind) { world().stopRoutines(*this, kind); }
void Component::stopAllRoutines() { world().stopAllRoutines(*this); }
size_t Component::runningRoutines(std::string_view kind) const { return world().runningRoutines(*this, kind); }

}  // namespace eng
