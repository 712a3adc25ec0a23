/*
 * Opens pages of the configured site through the platform's page opener. The handlers, exposed by
 * name in declare, differ just in the path they hand to DireccionDelSitio.
 */
#include "game/menus/WebScritps.h"

#include "engine/platform/PageOpener.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ProjectSettings.h"

PJ_REGISTER_COMPONENT(WebScritps)

void WebScritps::declare(eng::Fields<WebScritps>& f) {
    f.method("PaginaWebTerminos", &WebScritps::PaginaWebTerminos)
        .method("PaginaWebPolitica", &WebScritps::PaginaWebPolitica)
        .method("NuestraPaginaWeb", &WebScritps::NuestraPaginaWeb);
}

// Plain concatenation: `ruta` must start with its own slash, as "/" does for the home page.
std::string WebScritps::DireccionDelSitio(std::string_view ruta) {
    return eng::projectSettings().links.site + std::string(ruta);
}

void WebScritps::PaginaWebTerminos(std::string) { eng::platform().pages->open(DireccionDelSitio("/terminos-y-condiciones/")); }
void WebScritps::PaginaWebPolitica(std::string) { eng::platform().pages->open(DireccionDelSitio("/politica-de-privacidad/")); }
void WebScritps::NuestraPaginaWeb(std::string) { eng::platform().pages->open(DireccionDelSitio("/")); }
