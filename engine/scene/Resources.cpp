/*
 * Turns resource paths into templates and remembers the outcome for each path. TryLoad goes
 * through the cache, the form of the path, the loading stack and the file, in that order.
 * LoadTemplateFile is handed this object and comes back to TryLoad for the templates a file refers
 * to, so loads nest, and the loading stack shows which ones are still open. Load adds the logging
 * on top of TryLoad.
 */
#include "engine/scene/Resources.h"

#include <system_error>
#include <utility>
#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/TemplateData.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
struct Loading {
    // The stack is shared by all Resources objects, so the owner tells apart equal paths that
    // belong to different template folders.
    const Resources* owner;
    std::string path;
};

// Templates being loaded right now, outermost first: an "extends" chain or nested template
// that names one of them again is a cycle, reported instead of recursing forever.
std::vector<Loading>& LoadingStack() {
    // One unguarded stack for the process: loads must not run on two threads at once.
    static std::vector<Loading> stack;
    return stack;
}

// Pops the loading stack when a load ends, however it ends.
class LoadingEntry {
public:
    LoadingEntry(const Resources& owner, std::string_view path) {
        LoadingStack().push_back({&owner, std::string(path)});
    }
    ~LoadingEntry() { LoadingStack().pop_back(); }
    LoadingEntry(const LoadingEntry&) = delete;
    LoadingEntry& operator=(const LoadingEntry&) = delete;
};

std::filesystem::path FileOf(const std::filesystem::path& templatesDir, std::string_view path) {
    return templatesDir / (std::string(path) + ".json");
}

bool IsFile(const std::filesystem::path& file) {
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}
}  // namespace

bool IsValidTemplatePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    while (true) {
        // The last segment has no slash after it, so npos is cut down to the path's length: "a/b"
        // gives ends 1 and 3. "a/" and "a//b" yield an empty segment and are refused.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        // The explicit length 3 keeps the null character in the set; without it the view would
        // stop after the colon.
        if (segment.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
        if (end == path.size()) return true;
        start = end + 1;
    }
}

// While A is loading B, asking for A gives "A -> B -> A". The result is empty when the path is not
// being loaded by this object, which callers take as no cycle.
std::string LoadingChain(const Resources& resources, std::string_view path) {
    const std::vector<Loading>& stack = LoadingStack();
    size_t first = stack.size();
    for (size_t i = 0; i < stack.size(); ++i)
        if (stack[i].owner == &resources && stack[i].path == path) {
            first = i;
            break;
        }
    if (first == stack.size()) return "";
    std::string chain;
    for (size_t i = first; i < stack.size(); ++i)
        if (stack[i].owner == &resources) chain += stack[i].path + " -> ";
    return chain + std::string(path);
}

Resources::Resources(std::filesystem::path templatesDir, ComponentRegistry& registry)
    : templatesDir(std::move(templatesDir)), registry(registry) {}

Resources::~Resources() = default;

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    TemplateLoad load = TryLoad(path);
    // Kept apart from the cache because TryLoad may have cached the failure earlier without
    // logging it.
    if (!load.value && !load.missing && reported.emplace(path).second) Log::Error(load.error);
    return load.value;
}

TemplateLoad Resources::TryLoad(std::string_view path) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;

    TemplateLoad result;
    if (!IsValidTemplatePath(path)) {
        result.error = templatesDir.string() + ": template path " + QuoteForMessage(path) +
                       ": expected a path inside the templates folder (relative, no \".\" or \"..\" segments), got one "
                       "that leaves it";
    } else if (std::string chain = LoadingChain(*this, path); !chain.empty()) {
        // Only reached when the caller did not check for the cycle itself; not cached, since
        // the outer load that is still running will cache the real outcome.
        result.error = FileOf(templatesDir, path).string() + ": expected a template outside a cycle, got " + chain;
        return result;
    } else if (const std::filesystem::path file = FileOf(templatesDir, path); !IsFile(file)) {
        result.missing = true;
        result.error = file.string() + ": expected a template file, got none";
    } else {
        // Must stay in scope during the call, since nested loads look for this path on the stack.
        LoadingEntry entry(*this, path);
        result = LoadTemplateFile(file, std::string(path), registry, this);
    }
    // A missing file is cached as well, so one created later is not noticed by this object.
    cache.emplace(std::string(path), result);
    return result;
}

bool Resources::Exists(std::string_view path) const {
    return IsValidTemplatePath(path) && IsFile(FileOf(templatesDir, path));
}

// The file itself bypasses the cache, but templates it refers to are loaded through TryLoad and do
// get cached.
TemplateLoad Resources::LoadFile(const std::filesystem::path& file) {
    if (!IsFile(file)) {
        TemplateLoad result;
        result.missing = true;
        result.error = file.string() + ": expected a template file, got none";
        return result;
    }
    return LoadTemplateFile(file, file.filename().string(), registry, this);
}

Resources* Resources::Current() {
    World* world = World::Current();
    return world ? &world->GetResources() : nullptr;
}

}  // namespace engine
