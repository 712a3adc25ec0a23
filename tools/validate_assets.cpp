// Loads every scene and template of assets/ without running them and prints
// every fault; exits non-zero when there is any.
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/audio/SoundBank.h"
#include "engine/scene/AssetLibrary.h"

int main(int argc, char** argv) {
    if (argc > 1) eng::AssetLibrary::setSharedRoot(argv[1]);
    auto assets = eng::AssetLibrary::shared();
    auto errors = assets->validateAll();
    for (auto& e : eng::validateSounds(assets->root())) errors.push_back(e);
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::printf("%zu scenes, %zu templates checked: %zu faults\n", assets->sceneNames().size(),
                assets->templateNames().size(), errors.size());
    return errors.empty() ? 0 : 1;
}
