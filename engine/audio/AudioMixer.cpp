/*
 * Groups live in a flat vector where a group's id is its index and its parent is the index of an
 * earlier entry; nothing here removes a group, so ids stay valid. A parameter holds a group id,
 * and writing it sets that group's own level. Gains are not stored but multiplied up the parent
 * chain when asked for, so a change to one group reaches those below it at the next query.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer() {
    // The order must match MASTER, SFX, BGM and VOICE_OVER, which are used as indices here.
    groups = {{"Master", -1}, {"SFX", MASTER}, {"BGM", MASTER}, {"VoiceOver", MASTER}};
    parameters = {{"MasterVol", MASTER}, {"SFXVol", SFX}, {"BGMVol", BGM}, {"VoiceOverVol", VOICE_OVER}};
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The negated comparison sends NaN to silence as well.
    if (!(decibels > SILENT_DB)) return 0.0f;
    // For example, -20 dB gives 0.1, 0 dB gives 1 and the ceiling of 20 dB gives 10.
    return std::pow(10.0f, std::min(decibels, MAX_DB) / 20.0f);
}

std::optional<int> AudioMixer::AddGroup(std::string name, std::string_view parent) {
    // The name is looked up before the parent, so an existing group keeps its place in the tree
    // whatever parent is given.
    if (auto existing = FindGroup(name)) return existing;
    const std::optional<int> parentId = FindGroup(parent);
    if (!parentId) return std::nullopt;
    groups.push_back({std::move(name), *parentId});
    return static_cast<int>(groups.size()) - 1;
}

std::optional<int> AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

void AudioMixer::SetGroupLevel(int group, float decibels) {
    // std::clamp would pass NaN through, so the old level is kept instead.
    if (std::isnan(decibels)) return;
    groups[group].decibels = std::clamp(decibels, SILENT_DB, MAX_DB);
}

float AudioMixer::GroupGain(int group) const {
    float gain = 1.0f;
    // Parents always precede their children, so the walk ends at Master.
    for (int g = group; g >= 0; g = groups[g].parent) gain *= DecibelsToGain(groups[g].decibels);
    return gain;
}

bool AudioMixer::ExposeParameter(std::string name, std::string_view group) {
    const std::optional<int> id = FindGroup(group);
    if (!id) return false;
    for (Parameter& p : parameters)
        if (p.name == name) {
            p.group = *id;
            return true;
        }
    parameters.push_back({std::move(name), *id});
    return true;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetParameter(std::string_view name, float decibels) {
    const Parameter* p = FindParameter(name);
    if (!p || std::isnan(decibels)) return false;
    SetGroupLevel(p->group, decibels);
    return true;
}

std::optional<float> AudioMixer::GetParameter(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    if (!p) return std::nullopt;
    return groups[p->group].decibels;
}

}  // namespace engine
