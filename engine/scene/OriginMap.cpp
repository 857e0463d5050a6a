/*
 * Keeps an origin only for paths where the authored place changes. A lookup takes the longest
 * recorded path at or above the one asked for and appends the remainder. Writing a path first
 * erases the entries below it, because an older, deeper entry would otherwise win over the new
 * one.
 */
#include "engine/scene/OriginMap.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
// True when `path` is `prefix` or lies below it ("$.root.children[0]" is below "$.root").
bool IsAtOrBelow(const std::string& path, const std::string& prefix) {
    if (path.size() < prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
    // The prefix must end where a path step ends: "$.root.name" covers "$.root.name[0]" but not
    // "$.root.nameplate".
    return path.size() == prefix.size() || path[prefix.size()] == '.' || path[prefix.size()] == '[';
}
}  // namespace

void OriginMap::EraseUnder(const std::string& prefix) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (IsAtOrBelow(it->first, prefix))
            it = entries.erase(it);
        else
            ++it;
    }
}

void OriginMap::Set(const std::string& mergedPath, ContentOrigin origin) {
    EraseUnder(mergedPath);
    entries.emplace(mergedPath, std::move(origin));
}

void OriginMap::Graft(const OriginMap& other, const std::string& fromPrefix, const std::string& toPrefix) {
    // Collected before anything is erased, so `other` may be this very map and the two prefixes
    // may overlap.
    std::vector<std::pair<std::string, ContentOrigin>> moved;
    for (const auto& [path, origin] : other.entries)
        if (IsAtOrBelow(path, fromPrefix)) moved.emplace_back(toPrefix + path.substr(fromPrefix.size()), origin);
    EraseUnder(toPrefix);
    for (auto& [path, origin] : moved) entries.insert_or_assign(std::move(path), std::move(origin));
}

ContentOrigin OriginMap::Locate(const std::string& mergedPath) const {
    const std::pair<const std::string, ContentOrigin>* best = nullptr;
    for (const auto& entry : entries)
        if (IsAtOrBelow(mergedPath, entry.first) && (!best || entry.first.size() > best->first.size())) best = &entry;
    if (!best) return {"", mergedPath};
    // If "$.root.children[0]" was written at "$.root" of another file, "$.root.children[0].tag"
    // comes out as "$.root.tag" there.
    return {best->second.file, best->second.path + mergedPath.substr(best->first.size())};
}

std::string OriginMap::Where(const std::string& mergedPath, const std::string& fallbackFile) const {
    ContentOrigin origin = Locate(mergedPath);
    return (origin.file.empty() ? fallbackFile : origin.file) + ": " + origin.path;
}

}  // namespace engine
