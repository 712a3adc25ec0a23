#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; stderr noise would hide real failures.
    eng::log::setStderrEnabled(false);
    return RUN_ALL_TESTS();
}
