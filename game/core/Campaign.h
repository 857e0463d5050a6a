#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CampaignLoad;

// The campaign's shape, authored in one content file (content/levels/campaign.json): how many
// levels there are, the arena each level is played in and the arenas endless runs walk
// through. The menu, the battle and the level tool all read it from there.
class Campaign {
public:
    // The file below the content folder.
    static constexpr std::string_view FILE = "levels/campaign.json";

    // Where a stretch of the campaign is played: levels from `firstLevel` (one-based, as the
    // player counts them) up to the next stretch's first level play in `arena`.
    struct Stretch {
        int firstLevel = 1;
        int arena = 1;
    };

    // Reads and checks a campaign table; `fileName` names it in errors. Arenas are numbered
    // 1..`arenaCount`; every stretch starts inside the levels (a campaign of no levels, for an
    // endless-only content folder, has none).
    static CampaignLoad Parse(std::string_view text, const std::string& fileName, int arenaCount);
    // Parse on the text of `file`; a missing or unreadable file is an error naming it.
    static CampaignLoad ReadFile(const std::filesystem::path& file, int arenaCount);
    // The campaign of a content folder: its FILE, read, checked, and matched against the level
    // files it holds (level001.json on, one per level, none missing, none past the count).
    static CampaignLoad LoadContent(const std::filesystem::path& contentDir, int arenaCount);
    // The safe campaign a broken file leaves the game with: `levelCount` levels, all of them
    // and endless in arena 1 (the first arena of every scene list that has one).
    static Campaign Fallback(int levelCount);

    // The campaign of the running world: its content's, read the first time it is asked for
    // (arenas checked against the world's scene list). A broken file is logged once, naming the
    // file and field, and the fallback over the level files found takes its place. Outside any
    // world, or for a world with no content folder, an empty campaign (no levels, endless in 1).
    static const Campaign& Current();

    // "levels/level001.json" for index 0, below the content folder.
    static std::string LevelFileName(int index);
    // How many level files `contentDir` holds in a row from level001.json.
    static int CountLevelFiles(const std::filesystem::path& contentDir);

    int LevelCount() const { return levelCount; }
    // The arena campaign level `index` (zero-based) is played in; 0 outside 0..LevelCount()-1.
    int ArenaFor(int index) const;
    // The arenas endless runs are played in, in their order; never empty.
    const std::vector<int>& EndlessArenas() const { return endless; }
    // The endless arena after `arena`: the next in the list, the first again after the last or
    // for an arena not in the list.
    int NextEndlessArena(int arena) const;
    const std::vector<Stretch>& Stretches() const { return stretches; }

private:
    int levelCount = 0;
    std::vector<Stretch> stretches;  // first levels rising, the first at level 1
    std::vector<int> endless{1};
};

// A campaign read from a file, or the error that names the file, the JSON path and what was
// expected.
struct CampaignLoad {
    std::optional<Campaign> value;
    std::string error;
};

}  // namespace game
