/*
 * Reaches components through the type registry by class and method name, so callers need not
 * include the class's header. Both lookups return null when nothing matches.
 */
#include "game/menus/Visibilidad.h"

#include "engine/core/World.h"
#include "engine/scene/TypeRegistry.h"

namespace menu {

eng::Component* ComponentePorTipo(eng::Object& o, std::string_view typeName) {
    for (auto& c : o.components())
        if (!c->removed() && c->typeName() == typeName) return c.get();
    return nullptr;
}

eng::Component* BuscarPorTipo(eng::World& w, std::string_view typeName, bool includeInactive) {
    if (const eng::TypeInfo* info = eng::TypeRegistry::instance().find(typeName))
        return w.findObjectOfExactType(info->type, includeInactive);
    return nullptr;
}

// A method that takes an argument also gives false, because this call has no value to pass.
bool Llamar(eng::Component& c, std::string_view method) {
    const eng::TypeInfo* info = eng::TypeRegistry::instance().find(c);
    const eng::MethodInfo* m = info ? info->findMethod(method) : nullptr;
    if (!m || m->arg != eng::ArgKind::None) return false;
    m->call(c, {});
    return true;
}

}  // namespace menu
