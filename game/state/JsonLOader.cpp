/*
 * Loads the name-and-score file into datos_ at start, or puts a default one in its place. Missing,
 * blank and unparsable files all end in CrearArchivoPorDefecto, while a ReadError leaves the file
 * alone and datos_ at its initial values.
 */
#include "game/state/JsonLOader.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"

PJ_REGISTER_COMPONENT(JsonLOader)

void JsonLOader::start() {
    auto& p = eng::platform();
    std::string ruta = (p.dataFolder / nombreArchivo).string();
    std::string texto;
    bool falta = false;
    try {
        falta = !p.fs->exists(ruta);
        if (!falta) texto = p.fs->readText(ruta);
    } catch (const eng::ReadError& e) {
        // Not missing and not damaged: what it holds is unknown, so it is not replaced.
        eng::log::error(std::string("No se pudo leer ") + nombreArchivo + "; el archivo se deja como esta: " + e.what());
        return;
    } catch (const eng::IoError& e) {  // too large to be this file
        eng::log::error(std::string("Error al cargar el JSON: ") + e.what());
        CrearArchivoPorDefecto(ruta);
        return;
    }
    if (falta) {
        eng::log::warning("El archivo JSON no existe. Creando un archivo por defecto.");
        CrearArchivoPorDefecto(ruta);
        return;
    }
    try {
        // all_of is true for an empty range, so a zero-byte file counts as blank too. The unsigned
        // char parameter matters because isspace is undefined for negative values, which UTF-8
        // bytes can be as plain char.
        bool vacio = std::all_of(texto.begin(), texto.end(), [](unsigned char c) { return std::isspace(c); });
        if (vacio) {
            eng::log::warning("El archivo JSON está vacío. Creando un archivo por defecto.");
            CrearArchivoPorDefecto(ruta);
            return;
        }
        datos_ = ParseDatos(texto);
        eng::log::info("JSON cargado exitosamente: " + datos_.nombre + ", Puntuación: " + std::to_string(datos_.puntuacion));
    } catch (const std::exception& e) {
        eng::log::error(std::string("Error al cargar el JSON: ") + e.what());
        CrearArchivoPorDefecto(ruta);
    }
}

void JsonLOader::CrearArchivoPorDefecto(const std::string& ruta) {
    // Reset before the write, so datos() gives the same defaults the file receives.
    datos_ = Datos{};
    eng::platform().fs->writeAtomic(ruta, DumpDatos(datos_));
    eng::log::info("Archivo JSON creado por defecto en: " + ruta);
}
