// Every scene a climb is played in offers the pause button, and its panel leads back
// into the climb: pausing stops game time, the panel's resume runs it again.
#include <gtest/gtest.h>

#include "menu_support.h"

TEST(ClimbScenesPause, EveryClimbSceneCanBePausedAndResumed) {
    for (const char* escena : {"Infinito", "Nivel_1", "Nivel_2", "Nivel_3", "Nivel_4", "NivelMapa"}) {
        SCOPED_TRACE(escena);
        menutest::Menu m({}, escena);
        ASSERT_TRUE(m.visible("Canvas/BotonPausa"));
        m.tocar("Canvas/BotonPausa");
        EXPECT_EQ(m.h().world().time().timeScale, 0.0f);
        EXPECT_TRUE(m.visible("Canvas/PanelPausa"));
        m.tocar("Canvas/PanelPausa/Tarjeta/Continuar");
        EXPECT_EQ(m.h().world().time().timeScale, 1.0f);
        EXPECT_FALSE(m.visible("Canvas/PanelPausa"));
    }
}
