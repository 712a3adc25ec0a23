#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/JsonDatos.h"

// Makes sure the name-and-score file exists in the data folder and reads it.
class JsonLOader : public eng::Component {
public:
    std::string nombreArchivo = "datos.json";

    void start() override;
    const Datos& datos() const { return datos_; }

    static void declare(eng::Fields<JsonLOader>& f) { f.field("nombreArchivo", &JsonLOader::nombreArchivo); }

private:
    void CrearArchivoPorDefecto(const std::string& ruta);
    Datos datos_;
};
