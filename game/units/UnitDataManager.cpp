#include "game/units/UnitDataManager.h"

#include <cstdio>
#include <utility>

#include "engine/scene/LoadContext.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/Database.h"
#include "game/units/UnitData.h"

namespace game {

// The order must follow TargetType: Closest_Friend is 4 and so reads "Teman Terdekat".
const std::array<std::string_view, 6> UnitDataManager::targetIndonesia{"Terdekat", "Terjauh",        "Random",
                                                                       "Semua",    "Teman Terdekat", "Unknown"};
const std::array<std::string_view, 4> UnitDataManager::speedIndonesia{"Lambat", "Normal", "Cepat", "Unknown"};
const std::array<std::string_view, 4> UnitDataManager::rangeIndonesia{"Jarak Dekat", "Jarak Sedang", "Jarak Jauh",
                                                                      "Unknown"};

namespace {
// The faction fields' names in content files, in faction order.
constexpr std::array<std::string_view, UnitDataManager::FACTION_COUNT> FACTION_FIELDS = {
    "classicUnit", "natureUnit", "militaryUnits", "oceanicUnit", "technologyUnit", "mythicalUnit", "secretUnits"};

// Bounds of a record's numbers, both included, past which a rule of the game breaks: a
// negative price pays the buyer, negative health heals with every blow.
struct NumberBounds {
    std::string_view field;
    double (*value)(const UnitData&);
    double min, max;
};
constexpr NumberBounds RECORD_BOUNDS[] = {
    {"price", [](const UnitData& r) { return double(r.price); }, 0, 1e6},
    {"health", [](const UnitData& r) { return double(r.health); }, 0, 1e6},
    {"movementSpeed", [](const UnitData& r) { return double(r.movementSpeed); }, 0, 1000},
    {"atkDamage", [](const UnitData& r) { return double(r.atkDamage); }, 0, 1e6},
    {"knockbackForce", [](const UnitData& r) { return double(r.knockbackForce); }, 0, 1e6},
    {"swingForce", [](const UnitData& r) { return double(r.swingForce); }, 0, 1e6},
    {"atkCooldown", [](const UnitData& r) { return double(r.atkCooldown); }, 0, 3600},
    {"minimumCombatDistance", [](const UnitData& r) { return double(r.minimumCombatDistance); }, 0, 1000},
};
std::string QuoteName(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

bool Decode(const engine::ContentNode& node, RecordNames& out, engine::LoadContext& ctx) {
    if (!node.IsArray()) return ctx.Fail("an array of unit record names", node);
    out.names.clear();
    out.places.clear();
    bool ok = true;
    for (size_t i = 0; i < node.Size(); ++i) {
        engine::PathScope scope(ctx, i);
        const engine::ContentNode name = node.At(i);
        if (name.IsNull()) {
            out.names.emplace_back();
            out.places.push_back(ctx.Where());
            continue;
        }
        if (!name.IsString()) {
            ok = ctx.Fail("a unit record name", name) && ok;
            continue;
        }
        const std::string text = name.AsString();
        const engine::Resources* resources = ctx.GetResources();
        // A name of no record is left out here, where its place in the file is known; the
        // rest of the catalogue still loads.
        if (!text.empty() && resources && !resources->Exists(std::string(UnitDataManager::RECORD_FOLDER) + text)) {
            engine::Log::Error(ctx.Where() + ": expected the name of a unit record (a template " +
                               std::string(UnitDataManager::RECORD_FOLDER) + "<name>), got " + name.Describe() +
                               "; the unit catalogue goes on without it");
            continue;
        }
        out.names.push_back(text);
        out.places.push_back(ctx.Where());
    }
    return ok;
}

std::string UnitDataManager::RecordProblem(const UnitData& record) {
    char text[160];
    for (const NumberBounds& b : RECORD_BOUNDS)
        if (const double v = b.value(record); !(v >= b.min && v <= b.max)) {
            std::snprintf(text, sizeof text, "%.*s: expected %g or more, up to %g, got %g",
                          static_cast<int>(b.field.size()), b.field.data(), b.min, b.max, v);
            return text;
        }
    return {};
}

UnitData* UnitDataManager::TakeRecord(const std::string& name, const std::string& where) {
    engine::World& world = GetWorld();
    const std::string file =
        (world.GetResources().TemplatesDir() / (std::string(RECORD_FOLDER) + name + ".json")).string();
    const std::string goesOn = "; the unit catalogue goes on without it";
    engine::Entity* entity = GetEntity().Find(name);
    bool made = false;
    if (!entity) {
        const engine::TemplateLoad load = world.GetResources().TryLoad(std::string(RECORD_FOLDER) + name);
        if (!load.value) {
            engine::Log::Error(
                (load.missing ? file + ": expected the unit record " + QuoteName(name) + ", got no file" : load.error) +
                "\n" + where + ": the record " + QuoteName(name) + " does not load" + goesOn);
            return nullptr;
        }
        entity = world.Instantiate(*load.value, &GetEntity());
        if (!entity) return nullptr;  // the template's errors are logged
        made = true;
    }
    UnitData* record = entity->GetComponent<UnitData>();
    std::string problem = record ? RecordProblem(*record) : "expected a UnitData component, got none";
    if (!problem.empty())
        problem = "." + problem;
    else if (entity->Name() != name)  // look-ups go by the entity's name: this one could never be found
        problem = ": expected the record " + QuoteName(name) + ", got one named " + QuoteName(entity->Name());
    if (problem.empty()) {
        // Kept: the record's numbers still serve the panels and the level tools; the unit
        // itself cannot be made, and every attempt to says so.
        if (record->unitPrefab.Path().empty())
            engine::Log::Warning(file + ": unitPrefab: expected the template of the unit " + QuoteName(name) +
                                 ", got none; no unit of this record can be made");
        return record;
    }
    engine::Log::Error(where + problem + " (" + file + ")" + goesOn);
    if (made) world.Destroy(entity);
    return nullptr;
}

void UnitDataManager::OnCreate() {
    Singleton::OnCreate();
    if (GetEntity().IsDestroyed()) return;  // another catalogue was here first
    for (int faction = 0; faction < FACTION_COUNT; ++faction) {
        std::vector<engine::Ref<UnitData>>& records = *MutableFaction(faction);
        const RecordNames& listed = NamesOf(faction);
        // Records authored in code (tests, tools) are kept when no list names any.
        if (listed.names.empty()) continue;
        records.clear();
        for (size_t i = 0; i < listed.names.size(); ++i) {
            // An empty name stays an empty place, as authored.
            if (listed.names[i].empty()) {
                records.emplace_back();
                continue;
            }
            const std::string where = i < listed.places.size()
                                          ? listed.places[i]
                                          : std::string(FACTION_FIELDS[faction]) + "[" + std::to_string(i) + "]";
            if (UnitData* record = TakeRecord(listed.names[i], where)) records.emplace_back(record);
        }
    }
}

void UnitDataManager::OnStart() {
    // The dereference needs no null test because the loop only passes 0 to 5, which Faction always
    // answers.
    for (int faction = 0; faction < SECRET_FACTION; ++faction) SetUnitIndexAccordingToArray(*Faction(faction));
}

void UnitDataManager::SetUnitIndexAccordingToArray(const std::vector<engine::Ref<UnitData>>& unitData) {
    // An empty reference still uses up its position: with a gap at 1, the next record gets index
    // 2.
    for (size_t i = 0; i < unitData.size(); ++i)
        if (UnitData* record = unitData[i].Get()) record->SetUnitIndex(static_cast<int>(i));
}

const RecordNames& UnitDataManager::NamesOf(int faction) const {
    const std::array<const RecordNames*, FACTION_COUNT> lists = {
        &classicNames, &natureNames, &militaryNames, &oceanicNames, &technologyNames, &mythicalNames, &secretNames};
    return *lists[static_cast<size_t>(faction)];
}

std::vector<engine::Ref<UnitData>>* UnitDataManager::MutableFaction(int faction) {
    return const_cast<std::vector<engine::Ref<UnitData>>*>(std::as_const(*this).Faction(faction));
}

const std::vector<engine::Ref<UnitData>>* UnitDataManager::Faction(int faction) const {
    switch (faction) {
        case 0:
            return &classicUnit;
        case 1:
            return &natureUnit;
        case 2:
            return &militaryUnits;
        case 3:
            return &oceanicUnit;
        case 4:
            return &technologyUnit;
        case 5:
            return &mythicalUnit;
        case 6:
            return &secretUnits;
        default:
            return nullptr;
    }
}

UnitData* UnitDataManager::GetUnitData(int faction, std::string_view unitDataName) const {
    const auto* records = Faction(faction);
    if (!records) return nullptr;
    for (const engine::Ref<UnitData>& record : *records)
        if (record && record->Name() == unitDataName) return record.Get();
    return nullptr;
}

int UnitDataManager::GetUnitFaction(std::string_view unitDataName) const {
    for (int faction = 0; faction < FACTION_COUNT; ++faction)
        if (GetUnitData(faction, unitDataName)) return faction;
    return -1;
}

UnitData* UnitDataManager::Find(std::string_view unitDataName) const {
    const int faction = GetUnitFaction(unitDataName);
    return faction < 0 ? nullptr : GetUnitData(faction, unitDataName);
}

void UnitDataManager::UpdateStatus() {
    Database* db = Database::Instance();
    if (!db) return;
    // A record whose isSecret lies outside 1 to 5 has no saved flag and keeps the isUnlocked it
    // had.
    for (const engine::Ref<UnitData>& record : secretUnits)
        if (record && record->isSecret >= 1 && record->isSecret <= 5)
            record->isUnlocked = db->HasSecretUnit(record->isSecret);
}

}  // namespace game
