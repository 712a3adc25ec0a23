#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Keeps the level world's unlocked-levels counter in "datos.dat". The file is
// read once per process, by the first of these to be created. A file that is not
// a levels record is moved aside ("datos.dat.unreadable-N") and the count starts at 0.
class CargarYGuardar : public eng::Component {
public:
    void Guardar();
    void cargar();

    void awake() override;
    static void declare(eng::Fields<CargarYGuardar>& f) {
        f.method("Guardar", &CargarYGuardar::Guardar).method("cargar", &CargarYGuardar::cargar);
    }

    static bool primeraVezPendiente() { return primeravez; }
    static void ReiniciarParaPruebas() { primeravez = true; }

private:
    std::string RutaArchivo;
    static bool primeravez;
};
