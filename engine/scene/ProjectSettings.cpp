/*
 * Turns the "adverts" and "links" blocks of the project tree into a ProjectSettings, testing a
 * value's type before converting it. The reader throws at the first wrong type; the checker runs
 * that same reader and turns its exception into a list entry, so both agree on what is well
 * formed. Nothing is cached: projectSettings() reads the tree again on every call.
 */
#include "engine/scene/ProjectSettings.h"

#include "engine/core/Error.h"
#include "engine/platform/PageOpener.h"
#include "engine/scene/AssetLibrary.h"

namespace eng {
namespace {

// Null means the block is absent; a block that is there with another type, JSON null included,
// throws. The pointer leads into `project` and is good only as long as that tree.
const Json* block(const Json& project, const char* key) {
    if (!project.is_object() || !project.contains(key)) return nullptr;
    const Json& b = project[key];
    if (!b.is_object()) throw Error(std::string("project.json: \"") + key + "\" must be an object");
    return &b;
}

// An absent key leaves `out` as it was, which is how the struct's defaults survive.
void readString(const Json& b, const char* blockName, const char* key, std::string& out) {
    if (!b.contains(key)) return;
    if (!b[key].is_string())
        throw Error(std::string("project.json: \"") + blockName + "." + key + "\" must be a string");
    out = b[key].get<std::string>();
}

}  // namespace

ProjectSettings readProjectSettings(const Json& project) {
    ProjectSettings s;
    if (const Json* a = block(project, "adverts")) {
        readString(*a, "adverts", "gameId", s.adverts.gameId);
        if (a->contains("testMode")) {
            if (!(*a)["testMode"].is_boolean()) throw Error("project.json: \"adverts.testMode\" must be true or false");
            s.adverts.testMode = (*a)["testMode"].get<bool>();
        }
        if (a->contains("placements")) {
            const Json& p = (*a)["placements"];
            if (!p.is_array()) throw Error("project.json: \"adverts.placements\" must be an array of strings");
            for (const Json& v : p) {
                // An empty name is refused like a wrong type, so ["A", ""] throws while [] passes.
                if (!v.is_string() || v.get<std::string>().empty())
                    throw Error("project.json: \"adverts.placements\" must be an array of strings");
                s.adverts.placements.push_back(v.get<std::string>());
            }
        }
    }
    if (const Json* l = block(project, "links")) {
        readString(*l, "links", "site", s.links.site);
        readString(*l, "links", "store", s.links.store);
        readString(*l, "links", "packageId", s.links.packageId);
    }
    return s;
}

std::vector<std::string> checkProjectSettings(const Json& project) {
    std::vector<std::string> errors;
    // The reader never looks at "layers", so it is checked here, and a fault in it does not hide
    // one found below.
    if (project.is_object() && project.contains("layers") && !project["layers"].is_array())
        errors.push_back("project.json: \"layers\" must be an array of layer names");
    ProjectSettings s;
    try {
        s = readProjectSettings(project);
    } catch (const std::exception& e) {
        // The throw came before `s` was assigned, so there are no addresses left to check.
        errors.push_back(e.what());
        return errors;
    }
    for (auto [key, value] : {std::pair{"links.site", &s.links.site}, std::pair{"links.store", &s.links.store}})
        if (!value->empty() && !isOpenablePageAddress(*value))
            errors.push_back(std::string("project.json: \"") + key + "\" is not an http(s) address the game can open: " +
                             *value);
    return errors;
}

ProjectSettings projectSettings(const AssetLibrary& assets) { return readProjectSettings(assets.project()); }

ProjectSettings projectSettings() { return projectSettings(*AssetLibrary::shared()); }

}  // namespace eng
