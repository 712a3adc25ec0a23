#include "game/menus/NombreDelJugador.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menus/Visibilidad.h"

PJ_REGISTER_COMPONENT(NombreDelJugador)

void NombreDelJugador::declare(eng::Fields<NombreDelJugador>& f) {
    f.field("PlayerName", &NombreDelJugador::PlayerName)
        .field("PlayerNameDisplay", &NombreDelJugador::PlayerNameDisplay)
        .field("InputPanel", &NombreDelJugador::InputPanel)
        .field("PlayerNameString", &NombreDelJugador::PlayerNameString)
        .field("BotonAceptar", &NombreDelJugador::BotonAceptar)
        .method("MostrarNombre", &NombreDelJugador::MostrarNombre)
        .method("GuardarNombre", &NombreDelJugador::GuardarNombre);
}

namespace {

// White space as Unicode counts it (but for the C1 next-line control): a name of no-break or
// ideographic spaces shows blank.
bool EsBlanco(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Characters that draw nothing and join nothing (zero-width and format characters, fillers):
// taken off the ends like white space.
bool EsRelleno(char32_t cp) {
    return EsBlanco(cp) || cp == 0xAD || (cp >= 0x200B && cp <= 0x200D) || (cp >= 0x2060 && cp <= 0x2064) ||
           cp == 0xFEFF || cp == 0x115F || cp == 0x1160 || cp == 0x3164 || cp == 0xFFA0 || cp == 0x2800 ||
           cp == 0x17B4 || cp == 0x17B5 || cp == 0x180E;
}

// Marks that draw only on the character before them (accents, variation selectors, tags): kept,
// since an accent or an emoji's form ends the name it belongs to, but nothing to see alone.
bool EsMarca(char32_t cp) {
    return cp == 0x34F || (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F) ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x180B && cp <= 0x180D) || cp == 0x180F ||
           (cp >= 0xE0000 && cp <= 0xE0FFF);
}

// Marks and overrides that reorder the text around them: a name could show other than it reads.
bool EsBidireccional(char32_t cp) {
    return cp == 0x61C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

// Decodes one UTF-8 code point at s[i]; false on a malformed sequence.
bool SiguienteCodigo(std::string_view s, size_t& i, char32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    if (c < 0x80) {
        cp = c;
    } else if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F, n = 1;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F, n = 2;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07, n = 3;
    } else {
        return false;
    }
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms and surrogates are not text.
    static constexpr char32_t kMinimo[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimo[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
    return true;
}

bool EsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }

}  // namespace

std::optional<std::string> NombreDelJugador::NombreValido(std::string_view escrito) {
    struct Codigo {
        char32_t cp;
        size_t inicio, fin;  // its bytes
    };
    std::vector<Codigo> codigos;
    for (size_t i = 0; i < escrito.size();) {
        const size_t inicio = i;
        char32_t cp = 0;
        if (!SiguienteCodigo(escrito, i, cp)) return std::nullopt;
        codigos.push_back({cp, inicio, i});
    }
    size_t a = 0, b = codigos.size();
    while (a < b && EsRelleno(codigos[a].cp)) ++a;
    while (b > a && EsRelleno(codigos[b - 1].cp)) --b;
    if (b - a > kLargoMaximo) return std::nullopt;
    bool visible = false;
    for (size_t k = a; k < b; ++k) {
        const char32_t cp = codigos[k].cp;
        if (EsControl(cp) || EsBidireccional(cp)) return std::nullopt;
        visible = visible || !(EsRelleno(cp) || EsMarca(cp));
    }
    if (!visible) return std::nullopt;
    return std::string(escrito.substr(codigos[a].inicio, codigos[b - 1].fin - codigos[a].inicio));
}

void NombreDelJugador::start() { MostrarNombre(); }

void NombreDelJugador::update() {
    MostrarNombre();
    ActualizarBotonAceptar();
}

void NombreDelJugador::MostrarNombre() {
    eng::IPreferences& prefs = *eng::platform().prefs;
    if (prefs.HasKey(kClave)) {
        PlayerNameString = prefs.GetString(kClave);
        menu::Escribir(PlayerNameDisplay, PlayerNameString);
        menu::Mostrar(InputPanel, false);
    } else {
        menu::Mostrar(InputPanel, true);
    }
}

void NombreDelJugador::ActualizarBotonAceptar() {
    const eng::InputField* campo = PlayerName.tryGet();
    menu::Interactuable(BotonAceptar, campo && NombreValido(campo->text()).has_value());
}

void NombreDelJugador::GuardarNombre() {
    eng::InputField& campo = *PlayerName;
    // An empty or unusable name stored once would hide the input for good.
    std::optional<std::string> nombre = NombreValido(campo.text());
    if (!nombre) {
        eng::log::warning("Nombre no válido: se necesita entre 1 y 16 caracteres, sin caracteres de control");
        return;
    }
    PlayerNameString = *nombre;
    eng::IPreferences& prefs = *eng::platform().prefs;
    prefs.SetString(kClave, PlayerNameString);
    prefs.Save();
    menu::Mostrar(InputPanel, false);
}
