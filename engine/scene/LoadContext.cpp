/*
 * Tracks where in a content tree the reader stands, and collects error messages and unbound
 * references on the way. Push and Pop keep a stack of formatted path parts, which Where turns into
 * the location that starts each message. References are queued with their location, handed over in
 * one batch by TakeReferences, and reported through FailReference if binding fails.
 */
#include "engine/scene/LoadContext.h"

#include <cctype>
#include <utility>

#include "engine/scene/ContentNode.h"
#include "engine/scene/TemplateData.h"

namespace engine {

namespace {
// Keys that read well after a dot; anything else ("Hip/Spine:Body", "2nd") goes in brackets.
bool IsPlainKey(std::string_view key) {
    // The casts are needed because the cctype functions are undefined for negative char values,
    // which bytes of non-ASCII text can be.
    if (key.empty() || std::isdigit(static_cast<unsigned char>(key[0]))) return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$') return false;
    return true;
}
}  // namespace

std::string JsonPathKey(std::string_view key) {
    if (IsPlainKey(key)) return "." + std::string(key);
    return "[" + QuoteForMessage(key) + "]";
}

std::string JsonPathIndex(size_t index) { return "[" + std::to_string(index) + "]"; }

std::string QuoteForMessage(std::string_view text) { return Json(std::string(text)).dump(); }

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

LoadContext::LoadContext(std::string file, ComponentRegistry& registry, Resources* resources)
    : file(std::move(file)), registry(registry), resources(resources) {}

std::string LoadContext::JsonPath() const {
    std::string path = "$";
    for (const std::string& part : pathParts) path += part;
    return path;
}

void LoadContext::Push(std::string_view key) { pathParts.push_back(JsonPathKey(key)); }
void LoadContext::Push(size_t index) { pathParts.push_back(JsonPathIndex(index)); }

void LoadContext::Pop() {
    if (!pathParts.empty()) pathParts.pop_back();
}

std::string LoadContext::Where() const {
    const std::string path = JsonPath();
    // A locator supplies the file name itself, so it is prepended only when none is set.
    return locator ? locator(path) : file + ": " + path;
}

bool LoadContext::Fail(std::string_view expectation, const ContentNode& got) {
    errors.push_back(Where() + ": expected " + std::string(expectation) + ", got " + got.Describe());
    return false;
}

bool LoadContext::FailWith(std::string_view message) {
    errors.push_back(Where() + ": " + std::string(message));
    return false;
}

void LoadContext::DeferReference(std::string path, void* field, bool (*accepts)(const Component&),
                                 void (*store)(void* field, Object& target), std::string expectation) {
    // The location is captured now because the path stack will have changed by binding time. The
    // field's address is stored raw, so its object must stay put until then.
    pending.push_back({std::move(path), field, accepts, store, std::move(expectation), Where(), owner});
}

std::vector<PendingReference> LoadContext::TakeReferences() {
    std::vector<PendingReference> list = std::move(pending);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    pending.clear();
    return list;
}

void LoadContext::FailReference(const PendingReference& reference, bool foundEntity) {
    // Without an entity, a message ends like: expected an entity with a Body component at
    // "Hip/Spine", got no entity there.
    errors.push_back(reference.where + ": expected " + reference.expectation + " at " +
                     QuoteForMessage(reference.path) +
                     (foundEntity ? ", got an entity without one" : ", got no entity there"));
}

}  // namespace engine
