// The side skin components in the menu: the skin panel's choose buttons drive them as
// they drive the catalogue. The two classic skins stand, as chosen, on the stand left of
// the lobby; the Itachi skin is noted by name (kept while chosen, and in the preference)
// and a copy of it stands on the right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/skins/GestionNivel.h"
#include "tests/game/menu_support.h"

using namespace menutest;

namespace {

const std::string kLista = "Canvas/panelskin/Tarjeta/Lista/Contenido/";

// Copies of `modelo` shown at `donde` (the scene's own models sit under the hidden `Modelos`).
int CopiasEn(eng::Harness& h, const std::string& modelo, eng::Vec3 donde) {
    int n = 0;
    for (auto& o : h.world().objects())
        if (!o->destroyed() && o->name() == modelo && o->activeInHierarchy() &&
            eng::Vec3::distance(o->transform().position(), donde) < 1e-4f)
            ++n;
    return n;
}

}  // namespace

TEST(SkinSideComponents, TheMenusChooseButtonsDriveThemBesideTheCatalogue) {
    Menu m([](PlayerData& d) {
        d.MarceanoData = 1;
        d.SharingamItachiData = 1;
    });
    eng::Harness& h = m.h();
    auto& gestion = h.component<GestionNivel>("Gestores/GestionNivel");
    EXPECT_EQ(GestionNivel::Instance.tryGet(), &gestion);
    EXPECT_EQ(gestion.ItachiBoton.tryGet(), &h.object(kLista + "SkinSharingamItachi/Elegir"));
    const eng::Vec3 izq = h.object("PuntoSkinIzq").transform().position();
    const eng::Vec3 der = h.object("SpawnPoint").transform().position();
    const eng::Vec3 lobby = h.object("PersonajeMenu").transform().position();
    m.tocar("Canvas/Navegacion/BotonSkins");
    ASSERT_TRUE(m.visible("Canvas/panelskin"));

    h.log().clear();
    m.tocarEnLista(kLista + "SkinMarceano", kLista + "SkinMarceano/Elegir");
    EXPECT_TRUE(h.log().contains("Skin2 Selecionado", eng::log::Level::Info));
    EXPECT_EQ(CopiasEn(h, "ModeloMarceano", izq), 1);
    EXPECT_EQ(CopiasEn(h, "ModeloMarceano", lobby), 1) << "the catalogue's own lobby model";
    EXPECT_EQ(eng::platform().prefs->GetInt("SkinSeleccionada", 0), 2);
    EXPECT_EQ(gestion.SkinSelecionados6, "");

    m.tocarEnLista(kLista + "SkinSharingamItachi", kLista + "SkinSharingamItachi/Elegir");
    EXPECT_EQ(gestion.SkinSelecionados6, "SharingamItachi");
    EXPECT_EQ(eng::platform().prefs->GetString("ItachiSharingam", ""), "SharingamItachi");
    EXPECT_EQ(CopiasEn(h, "ModeloVitrinaItachi", der), 1);
    EXPECT_EQ(CopiasEn(h, "ModeloSharingamItachi", lobby), 1);
    EXPECT_EQ(eng::platform().prefs->GetInt("SkinSeleccionada", 0), 6);

    h.log().clear();
    m.tocarEnLista(kLista + "SkinJugador", kLista + "SkinJugador/Elegir");
    EXPECT_TRUE(h.log().contains("Skin1 Selecionado", eng::log::Level::Info));
    EXPECT_EQ(gestion.SkinSelecionados6, "") << "another skin clears the note";
    EXPECT_EQ(eng::platform().prefs->GetString("ItachiSharingam", ""), "SharingamItachi");
    // The left stand shows the latest of the two, drawn over the earlier copies.
    EXPECT_EQ(CopiasEn(h, "ModeloJugador", izq), 1);
    EXPECT_EQ(CopiasEn(h, "ModeloMarceano", izq), 1);
    EXPECT_EQ(CopiasEn(h, "ModeloJugador", lobby), 1);
    EXPECT_EQ(CopiasEn(h, "ModeloSharingamItachi", lobby), 0);
    EXPECT_EQ(eng::platform().prefs->GetInt("SkinSeleccionada", 0), 1);
}
