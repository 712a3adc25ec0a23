#pragma once
// Scene data on disk: assets/project.json (build list, layers), scenes under
// assets/scenes/<Name>.json and object templates under assets/templates/**/<Name>.json.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/FieldCodec.h"

namespace eng {

class AssetLibrary : public std::enable_shared_from_this<AssetLibrary> {
public:
    explicit AssetLibrary(std::filesystem::path root);

    // The library the program runs on: $PILLARJUMP_ASSETS, else the source tree's assets/.
    static std::shared_ptr<AssetLibrary> shared();
    static void setSharedRoot(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }
    const Json& project() const { return *project_; }
    std::vector<std::string> buildList() const;
    int layerIndex(std::string_view name) const;

    bool hasScene(std::string_view name) const;
    bool hasTemplate(std::string_view name) const;
    TemplateRef templateRef(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    std::vector<std::string> templateNames() const;

    void instantiateScene(World& world, const std::string& name);
    Object& instantiate(World& world, const TemplateRef& tmpl, std::optional<Vec3> position,
                        std::optional<float> rotation, Object* parent);

    // Loads every scene and template without running them; one line per fault.
    std::vector<std::string> validateAll();
    // The first fault of a scene built without running it, nullopt when it loads; checked once
    // per scene, for scene changes at run time that must not leave the game without a scene.
    std::optional<std::string> sceneProblem(const std::string& name);

    // Rules about scene data that only the game knows (say, a handler the component
    // binds itself and the scene must not bind again). Each runs over every scene and
    // template that built, before anything wakes, and appends its faults naming `file`.
    using SceneCheck = std::function<void(const World& built, const std::string& file, std::vector<std::string>& faults)>;
    static void addSceneCheck(SceneCheck check);

private:
    std::shared_ptr<const Json> readJson(const std::filesystem::path& file) const;
    void indexTemplates();

    std::filesystem::path root_;
    std::shared_ptr<const Json> project_;
    std::map<std::string, std::filesystem::path, std::less<>> templateFiles_;
    mutable std::map<std::string, std::shared_ptr<const Json>, std::less<>> cache_;
    std::map<std::string, std::optional<std::string>, std::less<>> checkedScenes_;
};

// Builds one object entry (and its children) below `parent`.
Object& buildEntry(const Json& entry, Object* parent, LoadContext& ctx, bool templateRoot = false);

}  // namespace eng
