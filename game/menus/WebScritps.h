#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// The link buttons to the maker's site: terms, privacy policy and home page. The text
// argument of each handler comes from the button binding and is not used.
class WebScritps : public eng::Component {
public:
    void PaginaWebTerminos(std::string url);
    void PaginaWebPolitica(std::string url);
    void NuestraPaginaWeb(std::string url);

    // The site setting followed by `ruta`.
    static std::string DireccionDelSitio(std::string_view ruta);

    static void declare(eng::Fields<WebScritps>& f);
};
