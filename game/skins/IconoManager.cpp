/*
 * Fills a row of fixed image slots from the front and closes the gap when an icon is removed. The
 * count of slots in use, the slots and the list of icons they show share one index, so the three
 * must change together. Activation appends at the count, while removal finds the icon, shifts the
 * later ones down and then lowers the count.
 */
#include "game/skins/IconoManager.h"

#include "engine/ui/Image.h"

PJ_REGISTER_COMPONENT(IconoManager)

void IconoManager::declare(eng::Fields<IconoManager>& f) { f.field("Iconos", &IconoManager::Iconos); }

namespace {
void CopiarAspecto(eng::Image& destino, const eng::Image& origen) {
    destino.color = origen.color;
    destino.shape = origen.shape;
    destino.image = origen.image;
    destino.outlineColor = origen.outlineColor;
    destino.outlineWidth = origen.outlineWidth;
    destino.cornerRadius = origen.cornerRadius;
}
}  // namespace

eng::Image* IconoManager::icono(int i) const {
    if (i < 0 || i >= CantidadIconos || static_cast<size_t>(i) >= mostrados_.size()) return nullptr;
    return mostrados_[static_cast<size_t>(i)].tryGet();
}

void IconoManager::ActivarIconos(eng::Image* NuevoIcono) {
    // A full row ignores the new icon, which also keeps the index below within Iconos.
    if (!NuevoIcono || CantidadIconos >= static_cast<int>(Iconos.size())) return;
    mostrados_.resize(Iconos.size());
    const size_t n = static_cast<size_t>(CantidadIconos);
    eng::Image& slot = *Iconos[n];
    CopiarAspecto(slot, *NuevoIcono);
    slot.setEnabled(true);
    mostrados_[n] = NuevoIcono;
    CantidadIconos += 1;
}

void IconoManager::DesativarIconos(eng::Image* IconosEliminar) {
    for (int i = 0; i < CantidadIconos; ++i) {
        if (mostrados_[static_cast<size_t>(i)].tryGet() != IconosEliminar) continue;
        Iconos[static_cast<size_t>(i)]->setEnabled(false);
        // Must run before the count drops, because it finds the last used slot from the old count:
        // with 3 in use and slot 0 removed, slots 1 and 2 move to 0 and 1, and slot 2 is switched
        // off.
        ReorganizarIconos(i);
        CantidadIconos -= 1;
        return;
    }
}

// The icons after `Index` move one slot towards the first.
void IconoManager::ReorganizarIconos(int Index) {
    if (CantidadIconos <= 0) return;
    for (int k = Index; k < CantidadIconos - 1; ++k) {
        const size_t a = static_cast<size_t>(k), b = a + 1;
        CopiarAspecto(*Iconos[a], *Iconos[b]);
        Iconos[a]->setEnabled(true);
        mostrados_[a] = mostrados_[b];
    }
    const size_t ultimo = static_cast<size_t>(CantidadIconos - 1);
    Iconos[ultimo]->setEnabled(false);
    mostrados_[ultimo] = {};
}
