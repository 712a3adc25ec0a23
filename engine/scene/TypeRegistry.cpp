#include "engine/scene/TypeRegistry.h"

#include <cxxabi.h>

namespace eng {

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(const Component& c) const {
    auto it = byType_.find(typeid(c));
    return it == byType_.end() ? nullptr : it->second;
}

std::string_view TypeRegistry::nameOf(const Component& c) const {
    if (auto* info = find(c)) return info->name;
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
