#include "tools/levelgen/Catalogue.h"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace levelgen {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr std::array<std::string_view, 4> RANGE_NAMES = {"Melee", "Medium", "Long", "Unknown"};
constexpr std::array<std::string_view, 6> TARGET_NAMES = {"Closest", "Furthest",       "Random",
                                                          "All",     "Closest_Friend", "Unknown"};

// Thrown inside this file only; LoadCatalogue turns it into its result.
struct LoadError {
    std::string text;
};

std::string Describe(const Json& value) {
    if (value.is_null()) return "null";
    std::string text = value.dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

[[noreturn]] void Fail(const fs::path& file, const std::string& jsonPath, const std::string& expected,
                       const std::string& got) {
    throw LoadError{file.string() + ": " + jsonPath + ": expected " + expected + ", got " + got};
}

Json ReadJson(const fs::path& file, const std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError{file.string() + ": expected a readable file" + why + ", got none"};
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // Content files may carry comments, as the game's loader allows.
        return Json::parse(text.str(), nullptr, true, true);
    } catch (const Json::exception& e) {
        throw LoadError{file.string() + ": $: expected valid JSON, got " + e.what()};
    }
}

const Json& Field(const Json& object, const fs::path& file, const std::string& jsonPath, const char* key,
                  const char* kind) {
    auto it = object.find(key);
    if (it == object.end())
        Fail(file, jsonPath + "." + key, std::string("a field \"") + key + "\" (" + kind + ")", "none");
    return *it;
}

const Json& Object(const Json& parent, const fs::path& file, const std::string& jsonPath, const char* key) {
    const Json& value = Field(parent, file, jsonPath, key, "an object");
    if (!value.is_object()) Fail(file, jsonPath + "." + key, "an object", Describe(value));
    return value;
}

// The index of the component of that type in entity["components"].
size_t FindComponent(const Json& entity, const fs::path& file, const std::string& jsonPath, const char* type) {
    const Json& components = Field(entity, file, jsonPath, "components", "an array");
    if (!components.is_array()) Fail(file, jsonPath + ".components", "an array", Describe(components));
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].is_object()) {
            auto it = components[i].find("type");
            if (it != components[i].end() && it->is_string() && it->get_ref<const std::string&>() == type) return i;
        }
    Fail(file, jsonPath + ".components", std::string("a component of type \"") + type + "\"", "none");
}

// An enumeration field written as one of `names` or as its integer value; absent: `fallback`.
template <size_t N>
int EnumField(const Json& component, const fs::path& file, const std::string& jsonPath, const char* key,
              const std::array<std::string_view, N>& names, int fallback) {
    auto it = component.find(key);
    if (it == component.end()) return fallback;
    if (it->is_number_integer() && it->template get<int>() >= 0 && it->template get<int>() < static_cast<int>(N))
        return it->template get<int>();
    if (it->is_string())
        for (size_t i = 0; i < N; ++i)
            if (names[i] == it->template get_ref<const std::string&>()) return static_cast<int>(i);
    std::string expected = "one of";
    for (std::string_view name : names) expected += " \"" + std::string(name) + "\"";
    Fail(file, jsonPath + "." + key, expected + " or its index", Describe(*it));
}

double NumberField(const Json& component, const fs::path& file, const std::string& jsonPath, const char* key,
                   std::optional<double> fallback) {
    auto it = component.find(key);
    if (it == component.end()) {
        if (fallback) return *fallback;
        Fail(file, jsonPath + "." + key, std::string("a field \"") + key + "\" (a number)", "none");
    }
    if (!it->is_number()) Fail(file, jsonPath + "." + key, "a number", Describe(*it));
    return it->get<double>();
}

int IntegerField(const Json& component, const fs::path& file, const std::string& jsonPath, const char* key) {
    auto it = component.find(key);
    if (it == component.end()) return 0;
    if (!it->is_number_integer()) Fail(file, jsonPath + "." + key, "an integer", Describe(*it));
    return it->get<int>();
}

class Loader {
public:
    explicit Loader(const fs::path& contentDir)
        : templatesDir(contentDir / "templates"), managerFile(templatesDir / "Managers" / "UnitDataManager.json") {}

    Catalogue Load() {
        const Json doc = ReadJson(managerFile, " (the unit catalogue)");
        if (!doc.is_object()) Fail(managerFile, "$", "an object", Describe(doc));
        const Json& root = Object(doc, managerFile, "$", "root");
        const size_t c = FindComponent(root, managerFile, "$.root", "UnitDataManager");
        const Json& component = root["components"][c];
        const std::string componentPath = "$.root.components[" + std::to_string(c) + "]";

        Catalogue catalogue;
        for (int faction = 0; faction < FACTION_COUNT; ++faction) {
            const char* key = FACTION_FIELDS[faction].data();
            const std::string arrayPath = componentPath + "." + key;
            auto it = component.find(key);
            // The secret faction may be left out; the generator needs every buyable one.
            if (it == component.end() && faction == SECRET_FACTION) continue;
            if (it == component.end()) Fail(managerFile, arrayPath, "an array of record paths", "none");
            if (!it->is_array()) Fail(managerFile, arrayPath, "an array of record paths", Describe(*it));
            for (size_t i = 0; i < it->size(); ++i) {
                const std::string entryPath = arrayPath + "[" + std::to_string(i) + "]";
                const Json& entry = (*it)[i];
                if (!entry.is_string() || entry.get_ref<const std::string&>().empty())
                    Fail(managerFile, entryPath, "a path to a child of the catalogue", Describe(entry));
                UnitRecord record = Resolve(root, entry.get<std::string>(), entryPath);
                record.faction = faction;
                catalogue.factions[faction].push_back(std::move(record));
            }
            if (faction == SECRET_FACTION) continue;
            bool buyable = false;
            for (const UnitRecord& record : catalogue.factions[faction]) buyable = buyable || record.price > 0.0;
            if (!buyable) Fail(managerFile, arrayPath, "at least one record with a price above 0", "none");
        }
        return catalogue;
    }

private:
    // The record at `path` (child names joined by '/') below the catalogue's root.
    UnitRecord Resolve(const Json& root, const std::string& path, const std::string& entryPath) {
        const Json* node = &root;
        std::string nodePath = "$.root";
        std::istringstream segments(path);
        std::string segment;
        while (std::getline(segments, segment, '/')) {
            const Json* children = node->contains("children") ? &(*node)["children"] : nullptr;
            const Json* found = nullptr;
            if (children && children->is_array())
                for (size_t i = 0; i < children->size() && !found; ++i) {
                    const std::string childPath = nodePath + ".children[" + std::to_string(i) + "]";
                    if (EntityName((*children)[i], childPath) == segment) {
                        found = &(*children)[i];
                        nodePath = childPath;
                    }
                }
            if (!found) Fail(managerFile, entryPath, "a path to a child of the catalogue", "\"" + path + "\"");
            node = found;
        }
        if (!node->contains("template"))
            Fail(managerFile, nodePath, "a nested record {\"template\": \"UnitData/<Name>\"}", Describe(*node));
        UnitRecord record = Record((*node)["template"], nodePath + ".template");
        if (node->contains("name")) record.name = (*node)["name"].get<std::string>();
        return record;
    }

    // The name the entity at `node` has once built: its own, or its nested record's.
    std::string EntityName(const Json& node, const std::string& nodePath) {
        if (!node.is_object()) Fail(managerFile, nodePath, "an entity object", Describe(node));
        if (auto it = node.find("name"); it != node.end()) {
            if (!it->is_string()) Fail(managerFile, nodePath + ".name", "a string", Describe(*it));
            return it->get<std::string>();
        }
        if (node.contains("template")) return Record(node["template"], nodePath + ".template").name;
        return "";
    }

    // The record named by a nested "template" value, loaded once.
    const UnitRecord& Record(const Json& value, const std::string& valuePath) {
        const std::string prefix = "UnitData/";
        if (!value.is_string() || !value.get_ref<const std::string&>().starts_with(prefix) ||
            value.get_ref<const std::string&>().size() == prefix.size())
            Fail(managerFile, valuePath, "a record template \"UnitData/<Name>\"", Describe(value));
        const std::string& templatePath = value.get_ref<const std::string&>();
        if (auto it = records.find(templatePath); it != records.end()) return it->second;

        const fs::path file = templatesDir / (templatePath + ".json");
        const Json doc = ReadJson(file, " (the record named at " + managerFile.string() + ": " + valuePath + ")");
        if (!doc.is_object()) Fail(file, "$", "an object", Describe(doc));
        const Json& root = Object(doc, file, "$", "root");
        const Json& name = Field(root, file, "$.root", "name", "a string");
        const std::string expectedName = templatePath.substr(prefix.size());
        if (!name.is_string() || name.get<std::string>() != expectedName)
            Fail(file, "$.root.name", "\"" + expectedName + "\" (the record's file name)", Describe(name));
        const size_t c = FindComponent(root, file, "$.root", "UnitData");
        const Json& data = root["components"][c];
        const std::string dataPath = "$.root.components[" + std::to_string(c) + "]";

        UnitRecord record;
        record.name = expectedName;
        record.price = NumberField(data, file, dataPath, "price", std::nullopt);
        if (record.price < 0.0) Fail(file, dataPath + ".price", "a price of 0 or more", Describe(data["price"]));
        record.health = IntegerField(data, file, dataPath, "health");
        record.atkDamage = NumberField(data, file, dataPath, "atkDamage", 0.0);
        record.range = static_cast<Range>(EnumField(data, file, dataPath, "attackRange", RANGE_NAMES, 0));
        record.targetType = EnumField(data, file, dataPath, "targetType", TARGET_NAMES, 0);
        record.isSecret = IntegerField(data, file, dataPath, "isSecret");
        return records.emplace(templatePath, std::move(record)).first->second;
    }

    fs::path templatesDir;
    fs::path managerFile;
    std::map<std::string, UnitRecord> records;
};

}  // namespace

const UnitRecord* Catalogue::Find(int faction, std::string_view name) const {
    if (faction < 0 || faction >= FACTION_COUNT) return nullptr;
    for (const UnitRecord& record : factions[faction])
        if (record.name == name) return &record;
    return nullptr;
}

CatalogueLoad LoadCatalogue(const fs::path& contentDir) {
    CatalogueLoad result;
    try {
        result.catalogue = Loader(contentDir).Load();
    } catch (const LoadError& e) {
        result.error = e.text;
    } catch (const Json::exception& e) {
        // A value of a kind no check above expected: still one line, never an abort.
        result.error = contentDir.string() + ": the unit catalogue holds a value of an unexpected kind: " + e.what();
    }
    return result;
}

}  // namespace levelgen
