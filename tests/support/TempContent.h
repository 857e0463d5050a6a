#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace testing_support {

// A temporary folder for content and preference files, removed when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        path = std::filesystem::temp_directory_path() /
               ("ragtag-test-" + std::to_string(device()) + "-" + std::to_string(device()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

    // Writes `text` to the file at `relative` below the folder, making folders as needed.
    std::filesystem::path Write(const std::string& relative, std::string_view text) const {
        const std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
        return file;
    }

private:
    std::filesystem::path path;
};

}  // namespace testing_support
