#include "game/menus/NombreDelJugador.h"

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

bool EsBlanco(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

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
    size_t inicio = 0, fin = escrito.size();
    while (inicio < fin && EsBlanco(static_cast<unsigned char>(escrito[inicio]))) ++inicio;
    while (fin > inicio && EsBlanco(static_cast<unsigned char>(escrito[fin - 1]))) --fin;
    const std::string_view nombre = escrito.substr(inicio, fin - inicio);
    if (nombre.empty()) return std::nullopt;
    size_t caracteres = 0;
    for (size_t i = 0; i < nombre.size();) {
        char32_t cp = 0;
        if (!SiguienteCodigo(nombre, i, cp) || EsControl(cp)) return std::nullopt;
        if (++caracteres > kLargoMaximo) return std::nullopt;
    }
    return std::string(nombre);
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
