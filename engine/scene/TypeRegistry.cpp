/*
 * Keeps component classes by name and by C++ type, and completes a class's description on first
 * use. Enrolment stores a name, a type and a function pointer; both find() overloads go through
 * Entry::get(), which runs that function once. nameOf() and names() read what enrolment stored and
 * trigger no description.
 */
#include "engine/scene/TypeRegistry.h"

#include <cxxabi.h>

namespace eng {

TypeRegistry& TypeRegistry::instance() {
    // Built on the first call, because enrolments in other source files run during static
    // initialisation, in no set order.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::enroll(const char* name, std::type_index type, void (*describe)(TypeInfo&)) {
    auto e = std::make_unique<Entry>();
    e->info.name = name;
    e->info.type = type;
    e->describe = describe;
    const Entry* entry = e.get();
    byType_[type] = entry;
    byName_[entry->info.name] = std::move(e);
}

const TypeInfo& TypeRegistry::Entry::get() const {
    std::call_once(described, [this] { describe(info); });
    return info;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second->get();
}

const TypeRegistry::Entry* TypeRegistry::entryOf(const Component& c) const {
    // typeid gives the object's dynamic type and the match is exact: an unenrolled subclass is not
    // found as its base.
    auto it = byType_.find(typeid(c));
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(const Component& c) const {
    const Entry* e = entryOf(c);
    return e ? &e->get() : nullptr;
}

std::string_view TypeRegistry::nameOf(const Component& c) const {
    if (const Entry* e = entryOf(c)) return e->info.name;
    // The view returned for an unenrolled class lasts until this thread's next such call.
    static thread_local std::string demangled;
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    demangled = status == 0 && d ? d : typeid(c).name();
    std::free(d);
    return demangled;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

}  // namespace eng
