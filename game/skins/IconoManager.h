#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Image;
}

// The row of ability icons on screen: fixed slots in display order, the ones in
// use always first. A slot shows an icon by taking on its look, so the row
// stays where the scene laid it out.
class IconoManager : public eng::Component {
public:
    std::vector<eng::Ref<eng::Image>> Iconos;

    void ActivarIconos(eng::Image* NuevoIcono);
    void DesativarIconos(eng::Image* IconosEliminar);
    void ReorganizarIconos(int Index);
    int enUso() const { return CantidadIconos; }
    // The icon slot `i` shows, or null.
    eng::Image* icono(int i) const;

    static void declare(eng::Fields<IconoManager>& f);

private:
    int CantidadIconos = 0;
    std::vector<eng::Ref<eng::Image>> mostrados_;  // per slot, the icon whose look it shows
};
