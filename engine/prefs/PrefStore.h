#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Flat key-value store of player preferences (ints, floats, strings), saved as one JSON file.
// Every change is written to disk at once with an atomic replace, so a crash never leaves a
// half-written file behind; while writes are held (HoldWrites) the changes wait in memory and
// Flush saves them all in one such replace, so values changed together land together. A corrupt
// file is moved aside and the store starts empty.
// Not thread-safe: use one instance per file, from one thread at a time.
// No member throws; disk problems are reported through LoadStatus(), LastWriteError() and the log.
class PrefStore {
public:
    // Receives one human-readable line per problem (corrupt file, failed write, rejected value).
    using LogLine = std::function<void(const std::string&)>;

    // In-memory store that never touches disk (tests, tools).
    PrefStore();

    // Store backed by `filePath`; loads it now. Missing file: empty store, silent. Corrupt file,
    // or something that is not a regular file (a FIFO, a device, a folder; never waited on):
    // empty store, the bad file is renamed to "<file>.corrupt-<UTC yyyymmdd-hhmmss>[-N]" and one
    // line is logged. Without a `logLine` callback, lines go to stderr.
    explicit PrefStore(std::filesystem::path filePath, LogLine logLine = {});
    // Saves what is still held, so nothing changed is lost.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    bool Contains(std::string_view key) const;

    // Returns `fallback` when the key is missing or holds another kind.
    int GetInt(std::string_view key, int fallback = 0) const;
    // Returns `fallback` when the key is missing or holds another kind.
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    // Returns `fallback` when the key is missing or holds another kind.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    // Each Set*/Remove* saves the whole store at once (or, while writes are held, at the next
    // Flush). Setting another kind replaces the old value.
    // Keys must be valid UTF-8; an invalid key is rejected with one log line.
    void SetInt(std::string_view key, int value);
    // NaN and infinities cannot be saved as JSON: they are rejected with one log line.
    void SetFloat(std::string_view key, float value);
    // The value must be valid UTF-8; an invalid value is rejected with one log line.
    void SetString(std::string_view key, std::string value);
    void Remove(std::string_view key);
    void RemoveAll();

    // Empty for an in-memory store.
    const std::filesystem::path& FilePath() const;

    // What happened at load, for the start-up report: "new" (no file, or in-memory), "loaded",
    // or "recovered: <reason>".
    const std::string& LoadStatus() const;

    // The last write error ("" when the last write succeeded). A failed write keeps the values
    // in memory and logs one line; the next change tries to save everything again.
    const std::string& LastWriteError() const;

    // From now on changes stay in memory until Flush: the changes of one frame go to disk in one
    // write. Holding twice is holding once.
    void HoldWrites();
    // Ends holding: saves every held change in one atomic write (nothing when none is held or
    // the store is in memory), and changes are saved at once again.
    void Flush();
    bool IsHoldingWrites() const { return holding; }
    // Changes in memory that the file does not have yet (held, or left by a failed write).
    bool HasUnsavedChanges() const { return unsaved; }
    // Files written so far (successful atomic replaces), for diagnostics and tests.
    int WriteCount() const { return writeCount; }

    // $XDG_DATA_HOME/ragtag/prefs.json, else $HOME/.local/share/ragtag/prefs.json,
    // else ./ragtag-data/prefs.json. Reads the environment on each call.
    static std::filesystem::path DefaultFilePath();

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void RecoverFromCorrupt(const std::string& reason);
    // Replaces or inserts `value` and saves, unless the identical value is already saved.
    void Store(std::string_view key, Value value);
    // Saves the whole map, or marks it unsaved while writes are held.
    void Save();
    // Writes the whole map now; records the outcome in lastWriteError.
    void Write();
    void Log(const std::string& line) const;

    std::filesystem::path filePath;
    LogLine logLine;
    std::map<std::string, Value, std::less<>> values;  // sorted, so the file has a stable order
    std::string loadStatus = "new";
    std::string lastWriteError;
    bool holding = false;
    bool unsaved = false;  // memory differs from the file
    int writeCount = 0;
};

}  // namespace engine
