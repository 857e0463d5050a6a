#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The build list of scenes: index 0 is the start-up scene, then the main menu, then the
// arenas. Read from <content>/scenes/scenes.json: {"scenes": ["startup", "mainmenu", ...]};
// scene "x" is the file <content>/scenes/x.json.
class SceneList {
public:
    SceneList() = default;
    // Reads the list; on a broken or missing list the error is kept and the list is empty.
    explicit SceneList(const std::filesystem::path& contentDir);

    int Count() const { return static_cast<int>(names.size()); }
    // The scene's name, or "" for an index outside the list.
    const std::string& NameOf(int buildIndex) const;
    // -1 when no scene has this name.
    int IndexOf(std::string_view name) const;
    std::filesystem::path FileOf(int buildIndex) const;
    const std::string& Error() const { return error; }

private:
    std::filesystem::path scenesDir;
    std::vector<std::string> names;
    std::string error;
};

}  // namespace engine
