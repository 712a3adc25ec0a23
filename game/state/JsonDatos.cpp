/*
 * Turns Datos into indented JSON text and back. DumpDatos and ParseDatos reach to_json and
 * from_json through the JSON library's conversions, and ParseDatos parses without exceptions so
 * that bad syntax also ends as eng::IoError.
 */
#include "game/state/JsonDatos.h"

#include <limits>

#include "engine/core/Error.h"

void to_json(nlohmann::ordered_json& j, const Datos& d) {
    j = nlohmann::ordered_json::object();
    j["nombre"] = d.nombre;
    j["puntuacion"] = d.puntuacion;
}

void from_json(const nlohmann::ordered_json& j, Datos& d) {
    if (!j.is_object()) throw eng::IoError("datos: not a JSON object");
    // Filled apart and moved into d at the end, so a throw leaves d unchanged.
    Datos out;
    if (auto it = j.find("nombre"); it != j.end()) {
        if (!it->is_string()) throw eng::IoError("datos: \"nombre\" is not a string");
        out.nombre = it->get<std::string>();
    }
    if (auto it = j.find("puntuacion"); it != j.end()) {
        // The unsigned test comes before the int64_t ones: 2^64 - 1 would convert to -1 and pass
        // them.
        if (!it->is_number_integer() ||
            (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) ||
            it->get<int64_t>() < std::numeric_limits<int>::min() || it->get<int64_t>() > std::numeric_limits<int>::max())
            throw eng::IoError("datos: \"puntuacion\" is not a 32-bit integer");
        out.puntuacion = static_cast<int>(it->get<int64_t>());
    }
    d = std::move(out);
}

std::string DumpDatos(const Datos& d) {
    // Invalid UTF-8 in nombre becomes the replacement character; the default handler would throw.
    return nlohmann::ordered_json(d).dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

Datos ParseDatos(std::string_view text) {
    const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw eng::IoError("datos: not valid JSON");
    return doc.get<Datos>();
}
