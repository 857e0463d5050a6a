/*
 * Reads the scene list once, in the constructor, and then answers lookups by index or name from
 * memory. ReadNames stops at the first problem and returns it as text, to which the constructor
 * adds the file name. A failed read leaves an empty list, so lookups need no check of the error:
 * they find nothing.
 */
#include "engine/scene/SceneList.h"

#include "engine/scene/TemplateData.h"

namespace engine {

namespace {
// Reads the "scenes" array into `names`; "" on success, else "<json path>: <what was wrong>".
std::string ReadNames(const Json& doc, std::vector<std::string>& names) {
    if (!doc.is_object()) return "$: expected an object {\"scenes\": [...]}, got " + ContentNode(&doc).Describe();
    // Checked before "scenes" is looked up, so a misspelt key such as "scene" is named in the
    // message instead of being reported as a missing array.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "scenes")
            return "$" + JsonPathKey(it.key()) + ": expected the key \"scenes\", got " + QuoteForMessage(it.key());
    auto list = doc.find("scenes");
    if (list == doc.end()) return "$: expected a \"scenes\" array of scene names, got none";
    if (!list->is_array()) return "$.scenes: expected an array of scene names, got " + ContentNode(&*list).Describe();
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = "$.scenes" + JsonPathIndex(i) + ": ";
        // The string test comes first because get_ref throws on another type. The path check
        // matters because FileOf joins the name onto the scenes folder.
        if (!entry.is_string() || !IsValidTemplatePath(entry.get_ref<const std::string&>()))
            return where + "expected a scene name (a file of the scenes folder without \".json\"), got " +
                   ContentNode(&entry).Describe();
        const std::string& name = entry.get_ref<const std::string&>();
        // A repeated name would make IndexOf return the first position for both entries.
        for (const std::string& earlier : names)
            if (earlier == name) return where + "expected a scene not listed before, got " + QuoteForMessage(name);
        names.push_back(name);
    }
    return "";
}
}  // namespace

SceneList::SceneList(const std::filesystem::path& contentDir) : scenesDir(contentDir / "scenes") {
    const std::filesystem::path file = scenesDir / "scenes.json";
    Json doc;
    // ReadContentFile has already put the file name and the reason into `error`.
    if (!ReadContentFile(file, doc, error)) return;
    if (std::string problem = ReadNames(doc, names); !problem.empty()) {
        error = file.string() + ": " + problem;
        // Names before the bad entry were already added: a fault in the third entry leaves two
        // behind.
        names.clear();
    }
}

const std::string& SceneList::NameOf(int buildIndex) const {
    // Static, so the returned reference outlives the call.
    static const std::string NONE;
    if (buildIndex < 0 || buildIndex >= Count()) return NONE;
    return names[static_cast<size_t>(buildIndex)];
}

int SceneList::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// An index outside the list gives an empty path; whether the file exists is not checked.
std::filesystem::path SceneList::FileOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= Count()) return {};
    return scenesDir / (names[static_cast<size_t>(buildIndex)] + ".json");
}

}  // namespace engine
