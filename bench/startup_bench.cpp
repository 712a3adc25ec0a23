// A headless start, from process start to the first frame (and out), beside its
// floor: a process that brings up SDL and parses the JSON files the same start
// reads (bench/floor/startup_floor.cpp). Each iteration starts one of each, in turns.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FloorTimer.h"
#include "ReturningPlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/ScopedPlatform.h"
#include "game/state/PlayerData.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Both programs are looked up beside this executable, so the benchmark can be started from any
// working directory. The /proc link ties it to Linux.
fs::path here() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Waits for the child to end, and gives true only for a normal exit with status 0; a failed spawn,
// a signal or any other status gives false. args[0] must be a path, since posix_spawn does not
// search PATH.
bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow the strings in args, which outlive the call; the list must end in a null
    // pointer.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Standard output and error go to /dev/null, so writing to a terminal is not part of the
    // measured time.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A data folder holding a record past the tutorial, as a returning player has.
fs::path recordFolder() {
    // Built on the first call and shared by both benchmarks; the process id in the name keeps
    // simultaneous runs apart.
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("pj-startup-bench-" + std::to_string(getpid()));
        fs::create_directories(d);
        eng::ScopedPlatform platform;
        bench::saveReturningPlayer();
        fs::copy_file(platform.dataFolder() / "PlayerData.json", d / "PlayerData.json",
                      fs::copy_options::overwrite_existing);
        PlayerData::ResetInstanceForTests();
        return d;
    }();
    return dir;
}

void Arranque(benchmark::State& state, const std::string& scene) {
    const fs::path bin = here();
    const fs::path data = recordFolder();
    const std::vector<std::string> game = {(bin / "pillarjump").string(), "--headless", "--frames", "1", "--scene",
                                           scene, "--data-dir", data.string()};
    const std::vector<std::string> floor = {(bin / "startup_floor").string(), PJ_ASSETS_DIR, scene,
                                            (data / "PlayerData.json").string()};
    // One untimed start of each reports a program that cannot run before anything is measured, and
    // leaves their files warm in the system's cache for the first timed pair.
    if (!run(game) || !run(floor)) {
        state.SkipWithError("the game or its floor did not start");
        return;
    }
    bench::FloorTimer t;
    for (auto _ : state) {
        t.floor([&] { run(floor); });
        t.game([&] { run(game); });
    }
    t.report(state);
}
void BM_HeadlessStartMenu(benchmark::State& state) { Arranque(state, "Jugar"); }
void BM_HeadlessStartEndless(benchmark::State& state) { Arranque(state, "Infinito"); }
BENCHMARK(BM_HeadlessStartMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessStartEndless)->Unit(benchmark::kMillisecond);

}  // namespace
