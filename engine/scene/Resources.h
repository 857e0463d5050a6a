#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class ComponentRegistry;
class Template;

// A template, or the reason there is none.
struct TemplateLoad {
    std::shared_ptr<const Template> value;
    std::string error;     // "" when value is set; names file, JSON path and expectation otherwise
    bool missing = false;  // true when no file exists at the path (not an error for lookups that may miss)
};

// Authored templates by resource path: "Managers/AudioManager" is the file
// <content>/templates/Managers/AudioManager.json. Loads are cached, failures too, so a broken
// file is reported once.
class Resources {
public:
    Resources(std::filesystem::path templatesDir, ComponentRegistry& registry);
    ~Resources();

    // The template, or nullptr: silently when no such file exists, with one log line when the
    // file is broken.
    std::shared_ptr<const Template> Load(std::string_view path);
    TemplateLoad TryLoad(std::string_view path);
    bool Exists(std::string_view path) const;
    // Loads a template from any file, uncached (tools and tests).
    TemplateLoad LoadFile(const std::filesystem::path& file);

    const std::filesystem::path& TemplatesDir() const { return templatesDir; }
    // The Resources of the current world, or nullptr.
    static Resources* Current();

private:
    std::filesystem::path templatesDir;
    ComponentRegistry& registry;
    std::map<std::string, TemplateLoad, std::less<>> cache;
    std::set<std::string, std::less<>> reported;  // broken paths Load has logged
};

}  // namespace engine
