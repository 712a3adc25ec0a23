#include "game/state/CargarYGuardar.h"

#include <algorithm>
#include <span>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveQueue.h"
#include "game/levels/Controladordeescenas.h"
#include "game/state/DatosGuardar.h"

PJ_REGISTER_COMPONENT(CargarYGuardar)

bool CargarYGuardar::primeravez = true;

void CargarYGuardar::awake() {
    RutaArchivo = (eng::platform().dataFolder / "datos.dat").string();
    if (primeravez) primeravez = !leer();
}

int CargarYGuardar::Acotado(int leidos) const {
    // A count below 0 would lock every level, and the level world saves it each time it opens:
    // for good. Past the last level it means nothing more than all of them.
    const int niveles = Controladordeescenas::CantidadDeNiveles(world());
    const int acotado = std::clamp(leidos, 0, niveles);
    if (acotado != leidos)
        eng::log::warningf("datos.dat guarda {} niveles desbloqueados, fuera de 0 a {}: se toma {}", leidos, niveles,
                           acotado);
    return acotado;
}

bool CargarYGuardar::leer() {
    auto& fs = *eng::platform().fs;
    // A count earned in this process while the file could not be read is not given up to it.
    const int enMemoria = lecturaFallida ? Controladordeescenas::nivelesdesbloqueado : 0;
    std::string bytes;
    try {
        if (!fs.exists(RutaArchivo)) {
            Controladordeescenas::nivelesdesbloqueado = enMemoria;
            lecturaFallida = false;
            return true;
        }
        bytes = fs.readText(RutaArchivo);
    } catch (const eng::ReadError& e) {
        // Neither missing nor damaged: the file stays as it is and nothing is saved over it
        // until it has been read (the next level world, or the next Guardar, tries again).
        lecturaFallida = true;
        eng::log::errorf("No se pudo leer datos.dat ({}); el archivo se deja como esta y no se guarda encima "
                         "hasta poder leerlo",
                         e.what());
        return false;
    } catch (const eng::IoError& e) {
        apartar(e.what());
        return true;
    }
    auto span = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    try {
        Controladordeescenas::nivelesdesbloqueado = Acotado(DecodeDatosGuardar(span));
    } catch (const eng::IoError& e) {
        apartar(e.what());
        return true;
    }
    Controladordeescenas::nivelesdesbloqueado = std::max(Controladordeescenas::nivelesdesbloqueado, enMemoria);
    lecturaFallida = false;
    return true;
}

// The level world saves the counter as soon as it opens: left in place, a damaged file would
// be overwritten with 0 at once. Kept aside, it can still be looked at.
void CargarYGuardar::apartar(const std::string& problema) {
    auto& fs = *eng::platform().fs;
    std::filesystem::path kept;
    for (int n = 1;; ++n) {
        kept = RutaArchivo + ".unreadable-" + std::to_string(n);
        if (!fs.exists(kept)) break;
    }
    fs.rename(RutaArchivo, kept);
    eng::log::errorf("No se pudo leer datos.dat ({}); el archivo se guardo como {} y se empieza desde 0", problema,
                     kept.string());
    if (!lecturaFallida) Controladordeescenas::nivelesdesbloqueado = 0;
    lecturaFallida = false;
}

void CargarYGuardar::Guardar() {
    if (primeravez) {
        primeravez = !leer();
        if (primeravez) {
            eng::log::error("No se guardo datos.dat: el archivo que hay no se pudo leer y no se escribe encima");
            return;
        }
    }
    auto bytes = EncodeDatosGuardar(Controladordeescenas::nivelesdesbloqueado);
    std::string texto(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (auto* saves = eng::platform().saves) saves->save(RutaArchivo, std::move(texto));
    else eng::platform().fs->writeAtomic(RutaArchivo, texto);
}
