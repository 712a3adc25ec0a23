/*
 * Parses the label's text each late update and turns a whole number followed by '%' into a fill:
 * "85%" gives 0.85.
 */
#include "game/state/BarraProgreso.h"

#include <algorithm>
#include <cstdlib>

PJ_REGISTER_COMPONENT(BarraProgreso)

void BarraProgreso::lateUpdate() {
    if (!Etiqueta || !Relleno) return;
    const std::string& t = Etiqueta->text;
    char* end = nullptr;
    long percent = std::strtol(t.c_str(), &end, 10);
    if (end == t.c_str() || *end != '%') return;  // not a percentage yet
    Relleno->fillAmount = std::clamp(static_cast<float>(percent) / 100.0f, 0.0f, 1.0f);
}
