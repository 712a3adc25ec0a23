// The floor of a headless start: a process that brings up SDL and reads and
// parses the JSON the game's start reads for a scene (the project, the scene,
// every template it names, again through those, every sound it names, and the
// record once), then quits. bench/startup_bench.cpp starts it beside the game.
//
//   startup_floor ASSETS_DIR SCENE [RECORD_FILE]
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

Json parse(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return Json::parse(ss.str(), nullptr, false);
}

// Every string inside a scene entry: the names of the templates and sounds it
// refers to are among them, whatever the field.
void collect(const Json& j, std::vector<std::string>& out) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    else if (j.is_object() || j.is_array())
        for (auto& e : j) collect(e, out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_floor ASSETS_DIR SCENE [RECORD_FILE]\n");
        return 2;
    }
    if (SDL_Init(0) != 0) return 1;
    fs::path root = argv[1];
    std::map<std::string, fs::path> byName;
    for (auto& e : fs::recursive_directory_iterator(root / "templates"))
        if (e.is_regular_file() && e.path().extension() == ".json") byName.emplace(e.path().stem().string(), e.path());

    std::set<std::string> soundNames;
    for (auto& e : fs::directory_iterator(root / "sounds"))
        if (e.path().extension() == ".json") soundNames.insert(e.path().stem().string());

    size_t parsed = 0;
    parsed += !parse(root / "project.json").is_discarded();
    std::vector<std::string> strings;
    collect(parse(root / "scenes" / (std::string(argv[2]) + ".json")), strings);
    std::set<std::string> seen, sounds;
    while (!strings.empty()) {
        std::string s = strings.back();
        strings.pop_back();
        if (soundNames.count(s)) sounds.insert(s);
        auto it = byName.find(s);
        if (it == byName.end() || !seen.insert(s).second) continue;
        collect(parse(it->second), strings);
        ++parsed;
    }
    for (const std::string& s : sounds) parsed += !parse(root / "sounds" / (s + ".json")).is_discarded();
    if (argc > 3 && fs::exists(argv[3])) parsed += !parse(argv[3]).is_discarded();
    SDL_Quit();
    std::printf("%zu\n", parsed);
    return 0;
}
