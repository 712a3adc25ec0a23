#pragma once
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Small guarded setters for the menu's optional scene references: an unset
// reference is skipped, as the menu's components allow for their optional parts.
namespace menu {

inline void Mostrar(const eng::Ref<eng::Object>& o, bool visible) {
    if (eng::Object* obj = o.tryGet()) obj->setActive(visible);
}

inline void Interactuable(const eng::Ref<eng::Button>& b, bool on) {
    if (eng::Button* boton = b.tryGet()) boton->interactable = on;
}

inline void Escribir(const eng::Ref<eng::Text>& t, std::string texto) {
    if (eng::Text* label = t.tryGet()) label->setText(std::move(texto));
}

inline void Sonar(const eng::Ref<eng::AudioSource>& s) {
    if (eng::AudioSource* a = s.tryGet()) a->play();
}

// The first live component of `o` whose registered class is `typeName`; used for
// the kinds other parts of the game provide (missions, skins, tutorial, level map).
eng::Component* ComponentePorTipo(eng::Object& o, std::string_view typeName);
// The same over the whole world, inactive objects included when asked.
eng::Component* BuscarPorTipo(eng::World& w, std::string_view typeName, bool includeInactive = false);
// Calls a declared no-argument method by name; false when the component has none.
bool Llamar(eng::Component& c, std::string_view method);

}  // namespace menu
