#pragma once

#include <map>
#include <string>

namespace engine {

// Where a value of a content file was written: the file and its JSON path there.
struct ContentOrigin {
    std::string file;
    std::string path;
};

// A template's tree is merged from several files (its "extends" chain, patches, nested
// templates). This maps JSON paths of the merged tree back to where each part was authored, so
// an error points at the line an author has to change. Loader internals, never in a public header.
class OriginMap {
public:
    // Records that the value at `mergedPath`, and everything below it, was written at `origin`.
    void Set(const std::string& mergedPath, ContentOrigin origin);
    // Copies every entry of `other` at or below `fromPrefix`, re-rooted at `toPrefix`, in place
    // of what this map had at or below `toPrefix`.
    void Graft(const OriginMap& other, const std::string& fromPrefix, const std::string& toPrefix);
    // The authored place of a merged path; `file` is empty when no entry covers it.
    ContentOrigin Locate(const std::string& mergedPath) const;
    // "<file>: <path>" of Locate, with `fallbackFile` and the merged path when no entry covers it.
    std::string Where(const std::string& mergedPath, const std::string& fallbackFile) const;

private:
    void EraseUnder(const std::string& prefix);

    std::map<std::string, ContentOrigin> entries;
};

}  // namespace engine
