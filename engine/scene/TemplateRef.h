#pragma once

#include <memory>
#include <string>

namespace engine {

class Template;

// A field naming another template by its resource path ("weapons/Spear"), checked to exist
// when the owning template loads and parsed on first use.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : path(std::move(path)) {}

    const std::string& Path() const { return path; }
    bool IsSet() const { return !path.empty(); }
    // The template, or nullptr when unset or broken (logged once by the resource cache).
    std::shared_ptr<const Template> Get() const;

private:
    std::string path;
    mutable std::shared_ptr<const Template> cached;
};

}  // namespace engine
