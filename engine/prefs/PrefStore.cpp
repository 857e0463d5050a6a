#include "engine/prefs/PrefStore.h"

#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// ParseDocument accepts this number alone, so raising it makes existing files count as corrupt
// unless older versions are handled there too.
constexpr int FILE_VERSION = 1;
// These names are written by Serialize and matched by ParseDocument; changing one makes files
// already saved fail to load.
constexpr const char* KIND_INT = "int";
constexpr const char* KIND_FLOAT = "float";
constexpr const char* KIND_STRING = "string";
constexpr mode_t FILE_MODE = 0644;

std::string ErrnoMessage(int error) { return std::system_category().message(error); }

// Appends a suffix to the whole file name ("prefs.json" -> "prefs.json.tmp").
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// What a file that is not a regular one is, for the log.
std::string FileKindName(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// Reads the whole file; returns the reason on failure. Only a regular file is read: the open
// never waits (a FIFO with no writer would hold the start-up forever) and anything else is
// refused before a byte is read.
std::optional<std::string> ReadWholeFile(const fs::path& path, std::string& contents) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return "cannot open: " + ErrnoMessage(errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return "cannot inspect: " + ErrnoMessage(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileKindName(info.st_mode) + ", not a regular file";
    }
    contents.clear();
    char buffer[8192];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            return "cannot read: " + ErrnoMessage(error);
        }
        if (got == 0) {
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return std::nullopt;
}

// Writes all bytes, retrying on short writes and interrupts; returns errno or 0.
int WriteAll(int fd, const std::string& data) {
    // Offset of the first unwritten byte: if a write of 10 bytes takes 6, the next one starts at 6
    // and asks for 4.
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

// Current UTC time as "yyyymmdd-hhmmss", for naming the moved-aside copy of a corrupt file.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc) == 0) {
        return "unknown-time";
    }
    return text;
}

// Looks at the name itself without following links, so a dangling symlink counts as taken. If the
// lookup fails, the answer is false.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// True when the text survives JSON serialisation (the library rejects invalid UTF-8).
bool IsValidUtf8(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Names a value's JSON type for the error texts. Parsed text yields no further types, so what is
// left at the end is an object.
std::string JsonKindName(const Json& value) {
    if (value.is_number_integer()) {
        return "an integer";
    }
    if (value.is_number_float()) {
        return "a fraction";
    }
    if (value.is_string()) {
        return "a string";
    }
    if (value.is_boolean()) {
        return "a boolean";
    }
    if (value.is_null()) {
        return "null";
    }
    if (value.is_array()) {
        return "an array";
    }
    return "an object";
}

using ValueMap = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

// Checks the document shape and fills `out`; returns the reason when the document is not a
// version 1 preferences file. `out` is only meaningful on success.
std::optional<std::string> ParseDocument(const Json& doc, ValueMap& out) {
    if (!doc.is_object()) {
        return "top level is " + JsonKindName(doc) + ", expected an object";
    }
    // Serialize writes just these two fields, so any other field accepted here would be lost at
    // the next save.
    for (const auto& [name, unused] : doc.items()) {
        (void)unused;
        if (name != "version" && name != "values") {
            return "unknown top-level field \"" + name + "\"";
        }
    }
    const auto version = doc.find("version");
    if (version == doc.end()) {
        return "version missing";
    }
    if (!version->is_number_integer() || version->get<std::int64_t>() != FILE_VERSION) {
        return "unsupported version " + version->dump();
    }
    const auto valuesIt = doc.find("values");
    if (valuesIt == doc.end()) {
        return "values missing";
    }
    if (!valuesIt->is_object()) {
        return "values is " + JsonKindName(*valuesIt) + ", expected an object";
    }
    for (const auto& [key, entry] : valuesIt->items()) {
        const std::string where = "value \"" + key + "\"";
        if (!entry.is_object()) {
            return where + " is " + JsonKindName(entry) + ", expected an object";
        }
        // Must come before begin() is read: an empty object {} has no first entry.
        if (entry.size() != 1) {
            return where + " has " + std::to_string(entry.size()) + " kinds, expected exactly one";
        }
        const std::string& kind = entry.begin().key();
        const Json& field = entry.begin().value();
        if (kind == KIND_INT) {
            if (!field.is_number_integer()) {
                return where + ": int field holds " + JsonKindName(field);
            }
            // The parser stores non-negative integers as unsigned. They are compared as such
            // because 18446744073709551615 read as a signed 64-bit number would turn into -1 and
            // pass. 2147483647 fits; 2147483648 does not.
            const bool fits =
                field.is_number_unsigned()
                    ? field.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : field.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          field.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) {
                return where + ": int " + field.dump() + " out of range";
            }
            out.insert_or_assign(key, static_cast<int>(field.get<std::int64_t>()));
        } else if (kind == KIND_FLOAT) {
            if (!field.is_number()) {
                return where + ": float field holds " + JsonKindName(field);
            }
            const double number = field.get<double>();
            // Checked before the cast, because converting a double beyond float's range is
            // undefined; 1e39 is refused, as the limit is about 3.4e38.
            if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
                return where + ": float " + field.dump() + " out of range";
            }
            out.insert_or_assign(key, static_cast<float>(number));
        } else if (kind == KIND_STRING) {
            if (!field.is_string()) {
                return where + ": string field holds " + JsonKindName(field);
            }
            out.insert_or_assign(key, field.get<std::string>());
        } else {
            return where + " has unknown kind \"" + kind + "\"";
        }
    }
    return std::nullopt;
}

// Builds the text that ParseDocument reads back. Each value is wrapped in an object naming its
// kind, so {"volume": {"int": 1}} stays distinct from {"volume": {"float": 1.0}}. Strings must be
// valid UTF-8 already, since dump throws otherwise.
std::string Serialize(const ValueMap& values) {
    // ordered_json keeps "version" first; `values` is already sorted, so the file order is stable.
    using OrderedJson = nlohmann::ordered_json;
    OrderedJson entries = OrderedJson::object();
    for (const auto& [key, value] : values) {
        OrderedJson entry = OrderedJson::object();
        if (const int* asInt = std::get_if<int>(&value)) {
            entry[KIND_INT] = *asInt;
        } else if (const float* asFloat = std::get_if<float>(&value)) {
            // Widening to double is exact, and the library prints doubles so they read back
            // bit for bit; casting back to float then restores the original.
            entry[KIND_FLOAT] = static_cast<double>(*asFloat);
        } else {
            entry[KIND_STRING] = std::get<std::string>(value);
        }
        entries[key] = std::move(entry);
    }
    OrderedJson doc = OrderedJson::object();
    doc["version"] = FILE_VERSION;
    doc["values"] = std::move(entries);
    return doc.dump(2) + "\n";
}

// Writes `contents` to `path` atomically: temp file in the same folder, fsync, rename, fsync
// of the folder. Returns the error description, or "" on success.
std::string WriteAtomically(const fs::path& path, const std::string& contents) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code fsError;
    fs::create_directories(folder, fsError);
    if (fsError) {
        return "cannot create folder " + folder.string() + ": " + fsError.message();
    }

    const fs::path tmp = WithSuffix(path, ".tmp");
    // A stale temporary file is ours to replace. Creating it anew (never through a link, never
    // opening what is there) means a FIFO or a link left in its place cannot block or redirect
    // the write; a folder there fails the create and is reported.
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, FILE_MODE);
    if (fd < 0) {
        return "cannot create " + tmp.string() + ": " + ErrnoMessage(errno);
    }
    auto failWithTmp = [&tmp](const std::string& what, int error) {
        ::unlink(tmp.c_str());
        return what + " " + tmp.string() + ": " + ErrnoMessage(error);
    };
    if (const int error = WriteAll(fd, contents); error != 0) {
        ::close(fd);
        return failWithTmp("cannot write", error);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return failWithTmp("cannot flush", error);
    }
    if (::close(fd) != 0) {
        return failWithTmp("cannot close", errno);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        return failWithTmp("cannot rename over " + path.string() + " from", errno);
    }

    // Without this the rename itself may not survive a power cut.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        return "cannot open folder " + folder.string() + " to flush it: " + ErrnoMessage(errno);
    }
    // Some file systems cannot fsync folders (EINVAL); the data is then as safe as it gets.
    const int syncResult = ::fsync(dirFd);
    const int syncError = errno;
    ::close(dirFd);
    if (syncResult != 0 && syncError != EINVAL) {
        return "cannot flush folder " + folder.string() + ": " + ErrnoMessage(syncError);
    }
    return "";
}

bool SameValue(const std::variant<int, float, std::string>& a, const std::variant<int, float, std::string>& b) {
    // Different kinds never match, so int 1 replaces float 1.0. This check also keeps
    // std::get<float>(b) below from throwing.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise, so -0.0 replaces 0.0 and a NaN never counts as "already saved".
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

// filePath stays empty, which makes Save return early.
PrefStore::PrefStore() = default;

PrefStore::PrefStore(std::filesystem::path filePath, LogLine logLine)
    : filePath(std::move(filePath)), logLine(std::move(logLine)) {
    // Runs in the body, when all members exist; Load reads the member filePath, since the
    // parameter has been moved from.
    Load();
}

PrefStore::~PrefStore() { Flush(); }

// Passes the file through a chain of checks, from existence to document shape. The first failure
// ends the load with an empty store and a reason in loadStatus.
void PrefStore::Load() {
    try {
        std::error_code statError;
        const fs::file_status status = fs::status(filePath, statError);
        // Tested before statError, because the error code can also be set for a file that is
        // absent. An empty filePath ends up here as well.
        if (status.type() == fs::file_type::not_found) {
            loadStatus = "new";
            return;
        }
        std::string contents;
        if (statError) {
            RecoverFromCorrupt("unreadable: " + statError.message());
            return;
        }
        if (const auto readProblem = ReadWholeFile(filePath, contents)) {
            RecoverFromCorrupt("unreadable: " + *readProblem);
            return;
        }
        if (contents.empty()) {
            RecoverFromCorrupt("empty file");
            return;
        }
        Json doc;
        try {
            doc = Json::parse(contents);
        } catch (const Json::parse_error& error) {
            RecoverFromCorrupt("not valid JSON (problem at byte " + std::to_string(error.byte) + ")");
            return;
        }
        // Filled separately so a document that fails halfway, say at its third value, leaves
        // nothing of the first two in the store.
        ValueMap parsed;
        if (const auto shapeProblem = ParseDocument(doc, parsed)) {
            RecoverFromCorrupt(*shapeProblem);
            return;
        }
        values = std::move(parsed);
        loadStatus = "loaded";
    } catch (const std::exception& error) {
        // Anything thrown beyond a parse error ends here, so the constructor still yields a
        // usable, empty store.
        values.clear();
        loadStatus = std::string("recovered: load failed: ") + error.what();
        Log("prefs: could not load " + filePath.string() + ": " + error.what() + "; starting empty");
    }
}

// Empties the store, records the reason and renames the bad file; once it is moved, the next save
// cannot overwrite it.
void PrefStore::RecoverFromCorrupt(const std::string& reason) {
    values.clear();
    loadStatus = "recovered: " + reason;

    const fs::path base = WithSuffix(filePath, ".corrupt-" + UtcStamp());
    fs::path aside = base;
    // The stamp has one-second resolution, and rename would silently replace an existing file. A
    // second corrupt file in the same second gets -1, a third -2.
    for (int n = 1; Exists(aside); ++n) {
        // Built with append rather than "-" + ..., which trips a false -Wrestrict in GCC 12 at -O2.
        std::string suffix = "-";
        suffix += std::to_string(n);
        aside = WithSuffix(base, suffix);
    }
    std::error_code renameError;
    fs::rename(filePath, aside, renameError);
    if (renameError) {
        Log("prefs: " + filePath.string() + " is corrupt (" + reason + "); could not move it to " + aside.string() +
            " (" + renameError.message() + "), left in place; starting empty");
        return;
    }
    Log("prefs: " + filePath.string() + " is corrupt (" + reason + "); moved it to " + aside.string() +
        "; starting empty");
}

bool PrefStore::Contains(std::string_view key) const { return values.find(key) != values.end(); }

int PrefStore::GetInt(std::string_view key, int fallback) const {
    const auto it = values.find(key);
    if (it == values.end()) {
        return fallback;
    }
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    const auto it = values.find(key);
    if (it == values.end()) {
        return fallback;
    }
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : fallback;
}

// Returns a copy, so the result stays valid after the key is changed or removed.
std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    try {
        const auto it = values.find(key);
        if (it != values.end()) {
            if (const std::string* value = std::get_if<std::string>(&it->second)) {
                return *value;
            }
        }
        return std::string(fallback);
    } catch (const std::exception&) {
        return {};  // only reachable when out of memory
    }
}

void PrefStore::SetInt(std::string_view key, int value) { Store(key, value); }

void PrefStore::SetFloat(std::string_view key, float value) {
    // The library writes NaN and infinity as null, which ParseDocument would refuse at the next
    // load along with every other value.
    if (!std::isfinite(value)) {
        Log("prefs: ignored non-finite float for \"" + std::string(key) + "\" (JSON cannot hold it)");
        return;
    }
    Store(key, value);
}

void PrefStore::SetString(std::string_view key, std::string value) {
    // One undecodable string would make dump throw and so block every later save of the whole map.
    if (!IsValidUtf8(value)) {
        Log("prefs: ignored string for \"" + std::string(key) + "\": not valid UTF-8");
        return;
    }
    Store(key, std::move(value));
}

void PrefStore::Store(std::string_view key, Value value) {
    try {
        if (!IsValidUtf8(key)) {
            Log("prefs: ignored key that is not valid UTF-8");
            return;
        }
        const auto it = values.find(key);
        if (it != values.end()) {
            // Skip the disk only when the disk is known to match memory.
            if (SameValue(it->second, value) && !unsaved) {
                return;
            }
            it->second = std::move(value);
        } else {
            values.emplace(std::string(key), std::move(value));
        }
        Save();
    } catch (const std::exception& error) {
        Log(std::string("prefs: could not set a value: ") + error.what());
    }
}

void PrefStore::Remove(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) {
        if (!unsaved) {
            return;
        }
    } else {
        values.erase(it);
    }
    Save();
}

void PrefStore::RemoveAll() {
    if (values.empty() && !unsaved) {
        return;
    }
    values.clear();
    Save();
}

void PrefStore::Save() {
    if (filePath.empty()) {
        return;
    }
    unsaved = true;
    if (!holding) {
        Write();
    }
}

void PrefStore::Write() {
    try {
        lastWriteError = WriteAtomically(filePath, Serialize(values));
    } catch (const std::exception& error) {
        lastWriteError = error.what();
    }
    if (!lastWriteError.empty()) {
        Log("prefs: could not save " + filePath.string() + ": " + lastWriteError + "; values kept in memory");
        return;
    }
    unsaved = false;
    ++writeCount;
}

void PrefStore::HoldWrites() { holding = true; }

void PrefStore::Flush() {
    holding = false;
    if (unsaved && !filePath.empty()) {
        Write();
    }
}

void PrefStore::Log(const std::string& line) const {
    try {
        if (logLine) {
            logLine(line);
        } else {
            std::cerr << line << '\n';
        }
    } catch (...) {
        // A throwing logger must not take the preferences down with it.
    }
}

const std::filesystem::path& PrefStore::FilePath() const { return filePath; }

const std::string& PrefStore::LoadStatus() const { return loadStatus; }

const std::string& PrefStore::LastWriteError() const { return lastWriteError; }

// An unset, empty or relative XDG_DATA_HOME falls through to HOME, and without HOME the path
// depends on the working directory.
std::filesystem::path PrefStore::DefaultFilePath() {
    try {
        // The XDG base-directory rules say relative values must be ignored.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
            const fs::path base(xdg);
            if (base.is_absolute()) {
                return base / "ragtag" / "prefs.json";
            }
        }
        if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
            return fs::path(home) / ".local" / "share" / "ragtag" / "prefs.json";
        }
        return fs::path(".") / "ragtag-data" / "prefs.json";
    } catch (const std::exception&) {
        return {};  // only reachable when out of memory
    }
}

}  // namespace engine
