#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A tree of mixer groups with levels in decibels. Every sound plays through one group; what
// reaches the speakers is scaled by the gains of that group and all its parents. The tree
// starts as Master with SFX, BGM and VoiceOver below it, and the exposed parameters
// "MasterVol", "SFXVol", "BGMVol" and "VoiceOverVol" drive those four groups by name.
class AudioMixer {
public:
    static constexpr float SILENT_DB = -80.0f;  // this level and below is silence
    static constexpr float MAX_DB = 20.0f;      // levels above are cut to this
    static constexpr int MASTER = 0;            // group ids of the built-in groups
    static constexpr int SFX = 1;
    static constexpr int BGM = 2;
    static constexpr int VOICE_OVER = 3;

    AudioMixer();

    // 10^(dB/20); 0 at SILENT_DB and below.
    static float DecibelsToGain(float decibels);

    // A new group below `parent` (a group name), or the id of the group of that name if it
    // exists already. nullopt when the parent does not exist.
    std::optional<int> AddGroup(std::string name, std::string_view parent = "Master");
    std::optional<int> FindGroup(std::string_view name) const;
    const std::string& GroupName(int group) const { return groups[group].name; }
    int GroupCount() const { return static_cast<int>(groups.size()); }

    // The group's own level in dB (cut to [SILENT_DB, MAX_DB]).
    void SetGroupLevel(int group, float decibels);
    float GroupLevel(int group) const { return groups[group].decibels; }
    // The product of the gains of the group and all its parents (0 = silent, 1 = as recorded).
    float GroupGain(int group) const;

    // Makes `name` a parameter that drives the level of `group`. False when the group is unknown.
    bool ExposeParameter(std::string name, std::string_view group);
    // Writes an exposed parameter in dB; false (and nothing changes) for an unknown name or NaN.
    bool SetParameter(std::string_view name, float decibels);
    // The level an exposed parameter drives, in dB; nullopt for an unknown name.
    std::optional<float> GetParameter(std::string_view name) const;

private:
    struct Group {
        std::string name;
        int parent;  // -1 for Master
        float decibels = 0.0f;
    };
    struct Parameter {
        std::string name;
        int group;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<Group> groups;
    std::vector<Parameter> parameters;
};

}  // namespace engine
