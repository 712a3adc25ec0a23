#include "game/state/CargarYGuardar.h"

#include <span>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "game/levels/Controladordeescenas.h"
#include "game/state/DatosGuardar.h"

PJ_REGISTER_COMPONENT(CargarYGuardar)

bool CargarYGuardar::primeravez = true;

void CargarYGuardar::awake() {
    RutaArchivo = (eng::platform().dataFolder / "datos.dat").string();
    if (primeravez) {
        cargar();
        primeravez = false;
    }
}

void CargarYGuardar::cargar() {
    auto& fs = *eng::platform().fs;
    if (!fs.exists(RutaArchivo)) {
        Controladordeescenas::nivelesdesbloqueado = 0;
        return;
    }
    std::string bytes = fs.readText(RutaArchivo);
    auto span = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    try {
        Controladordeescenas::nivelesdesbloqueado = DecodeDatosGuardar(span);
    } catch (const eng::IoError& e) {
        // The level world saves the counter as soon as it opens: left in place, a damaged file
        // would be overwritten with 0 at once. Kept aside, it can still be looked at.
        std::filesystem::path kept;
        for (int n = 1;; ++n) {
            kept = RutaArchivo + ".unreadable-" + std::to_string(n);
            if (!fs.exists(kept)) break;
        }
        fs.rename(RutaArchivo, kept);
        eng::log::errorf("No se pudo leer datos.dat ({}); el archivo se guardo como {} y se empieza desde 0",
                         e.what(), kept.string());
        Controladordeescenas::nivelesdesbloqueado = 0;
    }
}

void CargarYGuardar::Guardar() {
    auto bytes = EncodeDatosGuardar(Controladordeescenas::nivelesdesbloqueado);
    eng::platform().fs->writeAtomic(RutaArchivo, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
