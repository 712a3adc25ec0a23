// datos.json, the name-and-score record: a record, or an eng::IoError; what reads writes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Error.h"
#include "game/state/JsonDatos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Datos d = ParseDatos(std::string_view(reinterpret_cast<const char*>(data), size));
        Datos again = ParseDatos(DumpDatos(d));
        if (again.nombre != d.nombre || again.puntuacion != d.puntuacion) std::abort();
    } catch (const eng::IoError&) {
    }
    return 0;
}
