#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The name-and-score record of "datos.json".
struct Datos {
    std::string nombre = "Sin Nombre";
    int puntuacion = 0;
};

// Keys "nombre" then "puntuacion".
void to_json(nlohmann::ordered_json& j, const Datos& d);
// Missing keys keep the defaults; eng::IoError for a value that is not an object, or a key of
// the wrong type.
void from_json(const nlohmann::ordered_json& j, Datos& d);

// The pretty-printed file text.
std::string DumpDatos(const Datos& d);
// eng::IoError for text that is not JSON or not a Datos object.
Datos ParseDatos(std::string_view text);
