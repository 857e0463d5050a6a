// ragtag_levelgen CONTENT_DIR OUT_DIR: designs the campaign levels from the unit catalogue in
// CONTENT_DIR, as many as its campaign table (levels/campaign.json) counts and each in the arena
// the table gives it, and writes OUT_DIR/level001.json on, then prints a summary.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tools/levelgen/Campaign.h"
#include "tools/levelgen/Catalogue.h"

namespace {

std::string FactionList(const levelgen::Level& level) {
    // The set drops repeats and sorts by faction index, so enemies of factions 3, 0 and 3 give
    // "classic+oceanic". Each enemy's `unit` must be non-null here.
    std::set<int> factions;
    for (const levelgen::Enemy& enemy : level.enemies) factions.insert(enemy.unit->faction);
    std::string text;
    for (int faction : factions) text += (text.empty() ? "" : "+") + std::string(levelgen::FACTION_NAMES[faction]);
    return text;
}

void PrintSummary(const std::vector<levelgen::Level>& levels) {
    // The column widths here must match those of the row format below, or the headings drift from
    // their numbers.
    std::printf("%-5s %-5s %-9s %8s %6s %9s  %s\n", "level", "arena", "formation", "budget", "units", "value",
                "factions");
    for (const levelgen::Level& level : levels)
        std::printf("%5d %5d %-9s %8.0f %6zu %9.2f  %s%s\n", level.index + 1, level.arena,
                    levelgen::FormationName(level.formation), level.money, level.enemies.size(), level.enemyValue,
                    FactionList(level).c_str(), level.IsBoss() ? " (boss)" : "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[2];
    const game::CampaignLoad campaign =
        game::Campaign::ReadFile(std::filesystem::path(argv[1]) / game::Campaign::FILE, levelgen::ARENA_COUNT);
    if (!campaign.value) {
        std::fprintf(stderr, "ragtag_levelgen: %s\n", campaign.error.c_str());
        return 1;
    }
    const levelgen::CatalogueLoad load = levelgen::LoadCatalogue(argv[1]);
    if (!load.catalogue) {
        std::fprintf(stderr, "ragtag_levelgen: %s\n", load.error.c_str());
        return 1;
    }
    try {
        const std::vector<levelgen::Level> levels = levelgen::DesignCampaign(*load.catalogue, *campaign.value);
        std::filesystem::create_directories(outDir);
        for (const levelgen::Level& level : levels) {
            const std::filesystem::path file = outDir / levelgen::LevelFileName(level.index);
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << levelgen::LevelFileText(level);
            if (!out.flush()) {
                std::fprintf(stderr, "ragtag_levelgen: %s: cannot be written\n", file.string().c_str());
                return 1;
            }
        }
        PrintSummary(levels);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ragtag_levelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
