#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// An authored object: a tree of entities with components and field values, read from a JSON
// file with any "extends" chain already applied. Immutable once loaded; shared by every copy.
// World::Instantiate makes copies.
class Template {
public:
    struct Data;  // the parsed, resolved file (kept out of this header)

    Template(std::string path, std::filesystem::path file, std::shared_ptr<const Data> data);
    ~Template();

    // Resource path ("units/Knight"), or the file name for a file loaded directly.
    const std::string& Path() const { return path; }
    const std::filesystem::path& File() const { return file; }
    const Data& GetData() const { return *data; }

private:
    std::string path;
    std::filesystem::path file;
    std::shared_ptr<const Data> data;
};

}  // namespace engine
