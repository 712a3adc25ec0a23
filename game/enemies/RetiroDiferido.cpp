#include "game/enemies/RetiroDiferido.h"

#include "engine/core/World.h"

void RetiroDiferido::Retirar() {
    if (retirado_) return;
    retirado_ = true;
    // An inactive object gets no late step: nothing is left to hand out to it anyway.
    if (!object().activeInHierarchy()) world().destroy(object());
    // Asked in a fixed step: gone before the next one, however the frames fall.
    else if (time().inFixedStep) world().destroyAfterContacts(object());
}

void RetiroDiferido::lateUpdate() {
    if (retirado_ && !object().destroyed()) world().destroy(object());
}
