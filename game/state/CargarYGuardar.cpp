#include "game/state/CargarYGuardar.h"

#include <span>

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
    Controladordeescenas::nivelesdesbloqueado = DecodeDatosGuardar(span);
}

void CargarYGuardar::Guardar() {
    auto bytes = EncodeDatosGuardar(Controladordeescenas::nivelesdesbloqueado);
    eng::platform().fs->writeAtomic(RutaArchivo, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
