#include <gtest/gtest.h>
#include "engine/core/World.h"
TEST(World, Builds) { eng::World w; w.frame(1/60.0); }
