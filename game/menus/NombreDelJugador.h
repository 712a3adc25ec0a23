#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Button;
class InputField;
class Text;
}  // namespace eng

// The player's name: asked for once, kept in the preference "PlayerName" and shown
// from then on. The input stays up until a usable name is stored.
class NombreDelJugador : public eng::Component {
public:
    static constexpr const char* kClave = "PlayerName";
    static constexpr size_t kLargoMaximo = 16;  // characters, not bytes

    eng::Ref<eng::InputField> PlayerName;
    eng::Ref<eng::Text> PlayerNameDisplay;
    eng::Ref<eng::Object> InputPanel;
    std::string PlayerNameString;
    // The button that stores the name: pressable only while the typed text is a usable name.
    eng::Ref<eng::Button> BotonAceptar;

    void MostrarNombre();
    void GuardarNombre();

    // The name as it is stored: white space and zero-width characters (Unicode's, not only
    // ASCII's) trimmed off both ends; none when nothing visible is left, when it is longer than
    // kLargoMaximo characters, not UTF-8, or holds a control or a bidirectional mark or override.
    // A name already stored is shown as it is, whatever this says of it today.
    static std::optional<std::string> NombreValido(std::string_view escrito);

    void start() override;
    void update() override;

    static void declare(eng::Fields<NombreDelJugador>& f);

private:
    void ActualizarBotonAceptar();
};
