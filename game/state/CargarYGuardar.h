#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Keeps the level world's unlocked-levels counter in "datos.dat". The file is
// read once per process, by the first of these to be created. A file that is not
// a levels record is moved aside ("datos.dat.unreadable-N") and the count starts at 0.
// A file that is there but cannot be read is left alone, and nothing is saved over it,
// until a later try reads it (the next of these created, or a Guardar).
class CargarYGuardar : public eng::Component {
public:
    void Guardar();
    void cargar() { (void)leer(); }

    void awake() override;
    static void declare(eng::Fields<CargarYGuardar>& f) {
        f.method("Guardar", &CargarYGuardar::Guardar).method("cargar", &CargarYGuardar::cargar);
    }

    static bool primeraVezPendiente() { return primeravez; }
    static void ReiniciarParaPruebas() {
        primeravez = true;
        lecturaFallida = false;
    }

private:
    // False when the file is there but could not be read (logged).
    bool leer();
    void apartar(const std::string& problema);
    // The count read from the file, held within 0 and the number of level scenes.
    int Acotado(int leidos) const;

    std::string RutaArchivo;
    static bool primeravez;
    static inline bool lecturaFallida = false;  // the last read found the file there and could not read it
};
