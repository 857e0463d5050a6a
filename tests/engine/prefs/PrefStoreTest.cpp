#include "engine/prefs/PrefStore.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <limits>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;

// Binary mode keeps line ends and nul bytes as they are, since callers compare whole files byte
// for byte. A file that cannot be opened yields an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The stream is closed on return, so a store opened next sees all
// the bytes. The folder must already exist.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Plain == is too weak for round trips: it calls -0.0f and 0.0f equal, while their bits differ.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Each test gets its own empty folder, removed afterwards.
class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests carry a slash in their names, which would otherwise turn into an
        // extra folder level.
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        // The process id and the test name together keep tests that run in parallel out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("ragtag_prefs_" + std::to_string(::getpid()) + "_" + name);
        // A killed run may have left a folder behind under a reused process id, and old files in
        // it would change what the store loads.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }

    void TearDown() override {
        // The overload with an error code does not throw when the folder cannot be removed, so
        // cleanup does not fail a test that has passed.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Opens a store on `path` that collects its log lines into `logs`.
    PrefStore Open(const fs::path& path) {
        // The logger holds a pointer to the fixture, so a store must not outlive its test. All
        // stores opened this way append to the same `logs`, and counts add up across reopening.
        return PrefStore(path, [this](const std::string& line) { logs.push_back(line); });
    }
    PrefStore Open() { return Open(file); }

    // Moved-aside copies of corrupt files in the test folder.
    std::vector<fs::path> CorruptCopies() const {
        // Directory order is unspecified, so callers with several copies must sort before
        // comparing. Folders match as well as files, which the test with an unreadable file relies
        // on.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Parsing throws on malformed JSON, so a broken save fails the calling test by itself.
    nlohmann::json ReadFileJson() const { return nlohmann::json::parse(ReadBytes(file)); }

    fs::path dir;
    fs::path file;
    std::vector<std::string> logs;
};

TEST_F(PrefStoreTest, EveryKindRoundTripsExactlyAcrossReopen) {
    // Both ends of the int range are included, where a detour through a narrower type or a float
    // would lose the value.
    const std::vector<int> ints = {0, 3, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // Covers the sign of zero, the largest, smallest normal and smallest subnormal values, and the
    // float right after 1.0, which is lost if too few digits are written.
    const std::vector<float> floats = {
        0.1f,
        0.5f,
        1.0f,
        -0.0f,
        -123.456f,
        1e-30f,
        3.4e38f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        std::nextafter(1.0f, 2.0f),
    };
    // The text with a nul inside is built with its length, 10, because construction from a plain
    // literal would stop after "nul". The last entry looks like a stored value but must stay text.
    const std::vector<std::string> strings = {
        "",
        "x",
        "quote \" backslash \\ slash /",
        "line\nbreak\ttab\r",
        "ünïcødé 中文 🎮",
        std::string("nul\0inside", 10),
        "{\"int\": 3}",
    };
    {
        PrefStore store = Open();
        // "new" means that no file was found, as opposed to "loaded" or "recovered: ...".
        EXPECT_EQ(store.LoadStatus(), "new");
        for (std::size_t i = 0; i < ints.size(); ++i) {
            store.SetInt("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            store.SetFloat("float" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < strings.size(); ++i) {
            store.SetString("string" + std::to_string(i), strings[i]);
        }
        store.SetInt("ключ with spaces & \"quotes\"", 9);
        // An empty string stands for a last write without error.
        EXPECT_EQ(store.LastWriteError(), "");
    }
    const PrefStore reopened = Open();
    EXPECT_EQ(reopened.LoadStatus(), "loaded");
    for (std::size_t i = 0; i < ints.size(); ++i) {
        // The fallback is not among the written values, so a lost key cannot pass for a correct
        // one. The float and string loops do the same.
        EXPECT_EQ(reopened.GetInt("int" + std::to_string(i), 12345), ints[i]) << "int case " << i;
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // Bit comparison: 0.1f must come back as the very same float, and -0.0 keep its sign.
        EXPECT_EQ(Bits(reopened.GetFloat("float" + std::to_string(i), 42.0f)), Bits(floats[i]))
            << "float case " << i << " wrote " << floats[i];
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(reopened.GetString("string" + std::to_string(i), "fallback"), strings[i]) << "string case " << i;
    }
    EXPECT_EQ(reopened.GetInt("ключ with spaces & \"quotes\""), 9);
    EXPECT_TRUE(logs.empty());
}

// `writer` stays alive while fresh stores read the file, so a store that saved only in its
// destructor would fail here.
TEST_F(PrefStoreTest, EveryChangeIsOnDiskBeforeTheCallReturns) {
    PrefStore writer = Open();
    writer.SetInt("level", 3);
    writer.SetFloat("sensitivity", 0.25f);
    writer.SetString("name", "Bob");
    EXPECT_EQ(Open().GetInt("level"), 3);
    EXPECT_EQ(Open().GetFloat("sensitivity"), 0.25f);
    EXPECT_EQ(Open().GetString("name"), "Bob");

    writer.SetInt("level", 4);
    EXPECT_EQ(Open().GetInt("level"), 4);

    writer.Remove("level");
    {
        const PrefStore reader = Open();
        EXPECT_FALSE(reader.Contains("level"));
        EXPECT_TRUE(reader.Contains("name"));
        EXPECT_TRUE(reader.Contains("sensitivity"));
    }

    writer.RemoveAll();
    {
        const PrefStore reader = Open();
        // Clearing all values keeps a valid file with no entries. Had the file been deleted, the
        // status would be "new".
        EXPECT_EQ(reader.LoadStatus(), "loaded");
        EXPECT_FALSE(reader.Contains("name"));
        EXPECT_FALSE(reader.Contains("sensitivity"));
    }
    EXPECT_FALSE(writer.Contains("name"));
    EXPECT_TRUE(logs.empty());
}

// While writes are held the file keeps its old bytes; Flush saves every held change (sets and
// removals) in one write and the store writes at once again; a flush with nothing held writes
// nothing.
TEST_F(PrefStoreTest, HeldChangesReachTheFileInOneWriteAtFlush) {
    PrefStore store = Open();
    store.SetInt("level", 1);
    ASSERT_EQ(store.WriteCount(), 1);
    const std::string before = ReadBytes(file);

    store.HoldWrites();
    EXPECT_TRUE(store.IsHoldingWrites());
    store.SetInt("CURRENTLEVEL", 4);
    store.SetInt("LASTLEVEL", 4);
    store.SetString("name", "Bob");
    store.Remove("level");
    EXPECT_EQ(ReadBytes(file), before) << "nothing reaches the file while held";
    EXPECT_EQ(store.WriteCount(), 1);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("CURRENTLEVEL"), 4) << "the store itself answers with the new values";

    store.Flush();
    EXPECT_EQ(store.WriteCount(), 2);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_FALSE(store.IsHoldingWrites());
    {
        const PrefStore reader = Open();
        EXPECT_EQ(reader.GetInt("CURRENTLEVEL"), 4);
        EXPECT_EQ(reader.GetInt("LASTLEVEL"), 4);
        EXPECT_EQ(reader.GetString("name"), "Bob");
        EXPECT_FALSE(reader.Contains("level"));
    }

    store.SetInt("LASTLEVEL", 5);
    EXPECT_EQ(store.WriteCount(), 3) << "after a flush every change is written at once again";
    EXPECT_EQ(Open().GetInt("LASTLEVEL"), 5);

    store.HoldWrites();
    store.SetInt("LASTLEVEL", 5);  // unchanged
    store.Flush();
    store.Flush();
    EXPECT_EQ(store.WriteCount(), 3);
    EXPECT_TRUE(logs.empty());
}

// Changes still held when the store goes are written then, so nothing is lost; an in-memory
// store holds and flushes without touching any file.
TEST_F(PrefStoreTest, HeldChangesAreWrittenWhenTheStoreGoes) {
    {
        PrefStore store = Open();
        store.HoldWrites();
        store.SetInt("level", 7);
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(Open().GetInt("level"), 7);

    PrefStore memory;
    memory.HoldWrites();
    memory.SetInt("level", 2);
    memory.Flush();
    EXPECT_EQ(memory.GetInt("level"), 2);
    EXPECT_EQ(memory.WriteCount(), 0);
    EXPECT_FALSE(memory.HasUnsavedChanges());
}

TEST_F(PrefStoreTest, DeleteOfMissingKeyLeavesOtherValues) {
    PrefStore store = Open();
    store.SetInt("keep", 1);
    // Removing an unknown key must neither fail nor disturb the rest, in memory or on disk.
    store.Remove("absent");
    EXPECT_EQ(store.GetInt("keep"), 1);
    EXPECT_EQ(Open().GetInt("keep"), 1);
}

// A key holds one kind at a time. Were the old kind kept beside the new one, a getter would still
// find the stale value, and the file would hold an entry with two kinds, which loading rejects as
// corrupt.
TEST_F(PrefStoreTest, SettingAnotherKindReplacesTheValue) {
    enum class Kind { Int, Float, String };
    struct Case {
        Kind first;
        Kind second;
    };
    // The six ordered pairs of different kinds.
    const std::vector<Case> cases = {
        {Kind::Int, Kind::String},   {Kind::Int, Kind::Float},  {Kind::Float, Kind::Int},
        {Kind::Float, Kind::String}, {Kind::String, Kind::Int}, {Kind::String, Kind::Float},
    };
    auto set = [](PrefStore& store, Kind kind) {
        switch (kind) {
            case Kind::Int:
                store.SetInt("k", 7);
                break;
            case Kind::Float:
                store.SetFloat("k", 2.5f);
                break;
            case Kind::String:
                store.SetString("k", "seven");
                break;
        }
    };
    // Asks all three getters: the one for the stored kind must give the value and the other two
    // their fallbacks. After Int then String that means -1, -1.0f and "seven".
    auto expectOnly = [](const PrefStore& store, Kind kind, const std::string& where) {
        EXPECT_EQ(store.GetInt("k", -1), kind == Kind::Int ? 7 : -1) << where;
        EXPECT_EQ(store.GetFloat("k", -1.0f), kind == Kind::Float ? 2.5f : -1.0f) << where;
        EXPECT_EQ(store.GetString("k", "none"), kind == Kind::String ? "seven" : "none") << where;
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string where = "case " + std::to_string(i);
        {
            PrefStore store = Open();
            set(store, cases[i].first);
            set(store, cases[i].second);
            expectOnly(store, cases[i].second, where + " in memory");
        }
        expectOnly(Open(), cases[i].second, where + " after reopen");
        // Counts the kinds inside the saved entry; a leftover would make it 2.
        EXPECT_EQ(ReadFileJson()["values"]["k"].size(), 1u) << where;
        // The next case must start without a file, or its first set would already be replacing a
        // value.
        fs::remove(file);
    }
}

TEST_F(PrefStoreTest, GettersReturnFallbackForMissingKeyOrOtherKind) {
    // Built without a path, so this test touches no file.
    PrefStore store;
    store.SetInt("anInt", 5);
    store.SetFloat("aFloat", 1.5f);
    store.SetString("aString", "text");

    EXPECT_FALSE(store.Contains("missing"));
    EXPECT_TRUE(store.Contains("anInt"));
    // Without an explicit fallback the getters return 0, 0.0f and an empty string.
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");

    // One row asks the same key for all three kinds. For "anInt" the int getter gives 5, while the
    // float getter gives -8.5 and not 5.0: kinds are not converted into each other.
    struct Case {
        const char* key;
        int intFallback;
        float floatFallback;
        const char* stringFallback;
        int expectInt;
        float expectFloat;
        const char* expectString;
    };
    const std::vector<Case> cases = {
        {"missing", -8, -8.5f, "dflt", -8, -8.5f, "dflt"}, {"anInt", -8, -8.5f, "dflt", 5, -8.5f, "dflt"},
        {"aFloat", -8, -8.5f, "dflt", -8, 1.5f, "dflt"},   {"aString", -8, -8.5f, "dflt", -8, -8.5f, "text"},
        {"anint", -8, -8.5f, "dflt", -8, -8.5f, "dflt"},  // keys are case-sensitive
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.GetInt(c.key, c.intFallback), c.expectInt) << c.key;
        EXPECT_EQ(store.GetFloat(c.key, c.floatFallback), c.expectFloat) << c.key;
        EXPECT_EQ(store.GetString(c.key, c.stringFallback), c.expectString) << c.key;
    }
}

TEST_F(PrefStoreTest, InMemoryStoreWorksWithoutAFile) {
    PrefStore store;
    // An empty path marks a store that lives in memory only.
    EXPECT_TRUE(store.FilePath().empty());
    EXPECT_EQ(store.LoadStatus(), "new");
    store.SetInt("a", 1);
    store.SetString("b", "two");
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("b"), "two");
    // Having nowhere to save does not count as a write error.
    EXPECT_EQ(store.LastWriteError(), "");
    store.Remove("a");
    EXPECT_FALSE(store.Contains("a"));
    store.RemoveAll();
    EXPECT_FALSE(store.Contains("b"));
}

TEST_F(PrefStoreTest, MissingFileIsSilentAndFoldersAreCreatedOnFirstWrite) {
    // Two missing folder levels, so the first save has to create the whole chain and not just the
    // last folder.
    const fs::path nested = dir / "a" / "b" / "prefs.json";
    PrefStore store = Open(nested);
    EXPECT_EQ(store.LoadStatus(), "new");
    EXPECT_EQ(store.FilePath(), nested);
    EXPECT_FALSE(fs::exists(dir / "a"));  // opening alone writes nothing
    store.SetInt("x", 1);
    EXPECT_EQ(store.LastWriteError(), "");
    EXPECT_EQ(Open(nested).GetInt("x"), 1);
    EXPECT_TRUE(logs.empty());
}

TEST_F(PrefStoreTest, SavedFileHasTheDocumentedShape) {
    {
        PrefStore store = Open();
        store.SetInt("CURRENTLEVEL", 3);
        store.SetFloat("Sensitivity", 0.5f);
        store.SetString("Name", "x");
    }
    const nlohmann::json doc = ReadFileJson();
    // Nested braces of key and value pairs become JSON objects here. 0.5 is exact in binary, so
    // the comparison needs no tolerance.
    const nlohmann::json expected = {
        {"version", 1},
        {"values", {{"CURRENTLEVEL", {{"int", 3}}}, {"Sensitivity", {{"float", 0.5}}}, {"Name", {{"string", "x"}}}}},
    };
    EXPECT_EQ(doc, expected) << doc.dump();
    // The JSON library treats 3 and 3.0 as equal, so the comparison above cannot tell an integer
    // from a float. The kinds of number are therefore checked separately.
    EXPECT_TRUE(doc["values"]["CURRENTLEVEL"]["int"].is_number_integer());
    EXPECT_TRUE(doc["values"]["Sensitivity"]["float"].is_number_float());
    EXPECT_NE(ReadBytes(file).find('\n'), std::string::npos) << "file should be indented for people to read";
}

TEST_F(PrefStoreTest, HandWrittenFileInTheDocumentedShapeLoads) {
    // Two adjacent raw literals that the compiler joins into one document. "Whole" holds an
    // integer under "float", which loads, whereas a fraction under "int" is rejected as corrupt.
    WriteBytes(file, R"({"version": 1, "values": {"CURRENTLEVEL": {"int": 3}, "Sensitivity": {"float": 0.5},)"
                     R"( "Name": {"string": "x"}, "Whole": {"float": 2}}})");
    const PrefStore store = Open();
    EXPECT_EQ(store.LoadStatus(), "loaded");
    EXPECT_EQ(store.GetInt("CURRENTLEVEL"), 3);
    EXPECT_EQ(store.GetFloat("Sensitivity"), 0.5f);
    EXPECT_EQ(store.GetString("Name"), "x");
    EXPECT_EQ(store.GetFloat("Whole"), 2.0f);  // a float written without a fraction is still a float
    EXPECT_TRUE(logs.empty());
}

// Equal contents must give equal bytes, so the order in the file may not follow the order of the
// calls.
TEST_F(PrefStoreTest, FileBytesDoNotDependOnInsertionOrder) {
    const fs::path other = dir / "other.json";
    {
        PrefStore forward = Open();
        forward.SetInt("alpha", 1);
        forward.SetFloat("beta", 0.1f);
        forward.SetString("gamma", "g");
    }
    {
        PrefStore backward = Open(other);
        backward.SetString("gamma", "g");
        backward.SetFloat("beta", 0.1f);
        backward.SetInt("alpha", 1);
    }
    EXPECT_EQ(ReadBytes(file), ReadBytes(other));
}

// One damaged file: the name labels failures, the bytes are written as they stand.
struct CorruptCase {
    const char* name;
    // A std::string and not a C string, because one case contains a nul byte and must keep its
    // full length.
    std::string bytes;
};

// Every file here must be rejected as a whole: a valid "a" entry never survives a bad "k" entry.
const std::vector<CorruptCase> CORRUPT_CASES = {
    {"empty file", ""},
    {"truncated JSON", R"({"version": 1, "values": {"a": {"int": 1}, "k": {"int": 3})"},
    {"not JSON", "level=3\nname=Bob\n"},
    {"binary junk", std::string("\x00\x01\xfe\xff", 4)},
    {"invalid UTF-8 in a string", "{\"version\": 1, \"values\": {\"k\": {\"string\": \"\xff\xfe\"}}}"},
    {"top level array", R"([{"version": 1, "values": {}}])"},
    {"top level number", "42"},
    {"version missing", R"({"values": {"a": {"int": 1}}})"},
    {"version 2", R"({"version": 2, "values": {"a": {"int": 1}}})"},
    {"version as string", R"({"version": "1", "values": {"a": {"int": 1}}})"},
    {"values missing", R"({"version": 1})"},
    {"values is an array", R"({"version": 1, "values": [{"a": {"int": 1}}]})"},
    {"unknown top-level field", R"({"version": 1, "values": {"a": {"int": 1}}, "extra": 0})"},
    {"value is not an object", R"({"version": 1, "values": {"a": {"int": 1}, "k": 3}})"},
    {"value with zero kinds", R"({"version": 1, "values": {"a": {"int": 1}, "k": {}}})"},
    {"value with two kinds", R"({"version": 1, "values": {"a": {"int": 1}, "k": {"int": 3, "float": 0.5}}})"},
    {"unknown kind", R"({"version": 1, "values": {"a": {"int": 1}, "k": {"bool": true}}})"},
    {"int holding a float", R"({"version": 1, "values": {"a": {"int": 1}, "k": {"int": 0.5}}})"},
    {"int holding a string", R"({"version": 1, "values": {"a": {"int": 1}, "k": {"int": "3"}}})"},
    {"int out of range", R"({"version": 1, "values": {"a": {"int": 1}, "k": {"int": 4294967296}}})"},
    {"float holding a string", R"({"version": 1, "values": {"a": {"int": 1}, "k": {"float": "0.5"}}})"},
    {"float holding null", R"({"version": 1, "values": {"a": {"int": 1}, "k": {"float": null}}})"},
    {"float out of range", R"({"version": 1, "values": {"a": {"int": 1}, "k": {"float": 1e39}}})"},
    {"string holding a number", R"({"version": 1, "values": {"a": {"int": 1}, "k": {"string": 5}}})"},
};

TEST_F(PrefStoreTest, CorruptFileIsMovedAsideAndStoreStartsEmpty) {
    // Two digit groups of eight and six, then an optional counter for a name that is already
    // taken.
    const std::regex asideName(R"(prefs\.json\.corrupt-[0-9]{8}-[0-9]{6}(-[0-9]+)?)");
    for (const CorruptCase& c : CORRUPT_CASES) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, so that exactly one moved copy can be demanded below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        logs.clear();
        WriteBytes(file, c.bytes);
        {
            PrefStore store = Open();
            // Many cases hold a valid "a" next to the damage. Finding it here would mean that the
            // file was loaded in part.
            EXPECT_FALSE(store.Contains("a"));
            EXPECT_FALSE(store.Contains("k"));
            EXPECT_EQ(store.GetInt("a", -1), -1);
            ASSERT_TRUE(store.LoadStatus().starts_with("recovered: ")) << store.LoadStatus();
            // Keeps only the text after the prefix. It must say something, and the same words must
            // appear in the log line.
            const std::string reason = store.LoadStatus().substr(std::string("recovered: ").size());
            EXPECT_FALSE(reason.empty());

            // The bad file is moved, not copied, which frees its path for the next save. The copy
            // must hold the original bytes so that nothing of the user's is lost.
            EXPECT_FALSE(fs::exists(file));
            const std::vector<fs::path> copies = CorruptCopies();
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_TRUE(std::regex_match(copies[0].filename().string(), asideName)) << copies[0];
            EXPECT_EQ(ReadBytes(copies[0]), c.bytes);

            // A single line has to name the original path, the copy and the reason, so a user can
            // find the old data from the log alone.
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_NE(logs[0].find(file.string()), std::string::npos) << logs[0];
            EXPECT_NE(logs[0].find(copies[0].string()), std::string::npos) << logs[0];
            EXPECT_NE(logs[0].find(reason), std::string::npos) << logs[0];

            // The recovered store is fully usable: this first set writes a new, valid file at the
            // old path.
            store.SetInt("after", 7);
            EXPECT_EQ(store.LastWriteError(), "");
        }
        const PrefStore reopened = Open();
        EXPECT_EQ(reopened.LoadStatus(), "loaded");
        EXPECT_EQ(reopened.GetInt("after"), 7);
        EXPECT_FALSE(reopened.Contains("a"));
        // Still one line in total: reopening the repaired file is silent.
        EXPECT_EQ(logs.size(), 1u);
    }
}

TEST_F(PrefStoreTest, UnreadableFileIsMovedAside) {
    // This makes prefs.json itself a folder with something in it, so recovery has to move a whole
    // tree and not only a plain file.
    fs::create_directories(file / "inner");  // a folder where the file should be cannot be read
    PrefStore store = Open();
    EXPECT_TRUE(store.LoadStatus().starts_with("recovered: ")) << store.LoadStatus();
    EXPECT_EQ(logs.size(), 1u);
    ASSERT_EQ(CorruptCopies().size(), 1u);
    // The content of the folder has moved along with it.
    EXPECT_TRUE(fs::is_directory(CorruptCopies()[0] / "inner"));
    store.SetInt("x", 1);
    EXPECT_EQ(store.LastWriteError(), "");
    EXPECT_EQ(Open().GetInt("x"), 1);
}

// Runs `step` on its own thread and tells whether it ended within a few seconds. A step stuck
// opening a FIFO is let go so that a failing test still ends: a reader by a writer that comes
// and goes (the reader then reads the end of the data), a writer by a reader held open until
// the step is done (what it writes fits in the pipe).
bool EndsPromptly(const std::function<void()>& step, const fs::path& fifo) {
    std::future<void> done = std::async(std::launch::async, step);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        return true;
    }
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) {
        ::close(writer);
    }
    done.wait();
    if (reader >= 0) {
        ::close(reader);
    }
    return false;
}

// Where the file belongs sits something that is not a regular file: a FIFO (opening it to
// read would wait for a writer forever), a link to a device, a folder. Each is set
// aside with one log line like a corrupt file, and the store saves again in its place.
TEST_F(PrefStoreTest, WhatIsNotARegularFileIsSetAsideWithoutWaiting) {
    const struct {
        const char* name;
        const char* kind;  // as the log names it
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"FIFO", "a FIFO", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"link to /dev/null", "a device", [](const fs::path& path) { fs::create_symlink("/dev/null", path); }},
        {"folder", "a folder", [](const fs::path& path) { fs::create_directories(path / "inner"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        logs.clear();
        c.make(file);
        std::optional<PrefStore> store;
        ASSERT_TRUE(
            EndsPromptly([&] { store.emplace(file, [this](const std::string& line) { logs.push_back(line); }); }, file))
            << "loading waited on the file";
        EXPECT_TRUE(store->LoadStatus().starts_with("recovered: ")) << store->LoadStatus();
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(c.kind), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find(file.string()), std::string::npos) << logs[0];
        EXPECT_EQ(CorruptCopies().size(), 1u);
        store->SetInt("x", 1);
        EXPECT_EQ(store->LastWriteError(), "");
        store.reset();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(Open().GetInt("x"), 1);
    }
}

// A FIFO left where the temporary file of a write goes: the write replaces it rather than
// waiting for a reader, and the value is saved.
TEST_F(PrefStoreTest, AFifoInPlaceOfTheTemporaryFileNeitherBlocksNorLosesTheWrite) {
    const fs::path tmp = dir / "prefs.json.tmp";
    ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0);
    PrefStore store = Open();
    ASSERT_TRUE(EndsPromptly([&] { store.SetInt("level", 4); }, tmp)) << "the write waited on the FIFO";
    EXPECT_EQ(store.LastWriteError(), "");
    EXPECT_TRUE(logs.empty()) << logs.front();
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
    EXPECT_EQ(Open().GetInt("level"), 4);
}

// The three rounds normally fall within the same second, so names built from the time alone would
// clash and a later copy could replace an earlier one.
TEST_F(PrefStoreTest, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
    const std::vector<std::string> junk = {"first junk", "second junk", "third junk"};
    for (const std::string& bytes : junk) {
        WriteBytes(file, bytes);
        const PrefStore store = Open();
        EXPECT_TRUE(store.LoadStatus().starts_with("recovered: "));
    }
    std::vector<std::string> kept;
    for (const fs::path& copy : CorruptCopies()) {
        kept.push_back(ReadBytes(copy));
    }
    // Both lists are sorted because the copies come in directory order, not in the order they were
    // made.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = junk;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(logs.size(), junk.size());
}

TEST_F(PrefStoreTest, StaleTempFileFromInterruptedWriteIsIgnored) {
    {
        PrefStore store = Open();
        store.SetInt("level", 3);
        store.SetString("name", "Bob");
    }
    // The name is the preference file's own with ".tmp" added, the place where an interrupted save
    // would leave its half-written data.
    const fs::path tmp = dir / "prefs.json.tmp";
    // Level 99 differs from the saved 3, so reading this file by mistake would show, either as a
    // wrong value or as a recovery.
    WriteBytes(tmp, "{\"version\": 1, \"values\": {\"level\": {\"int\": 99");  // cut off mid-write

    PrefStore store = Open();
    EXPECT_EQ(store.LoadStatus(), "loaded");
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(store.GetString("name"), "Bob");
    EXPECT_TRUE(logs.empty());
    EXPECT_TRUE(CorruptCopies().empty());

    store.SetInt("level", 4);
    EXPECT_EQ(store.LastWriteError(), "");
    // A later save has to cope with the leftover, and no temporary file may remain once it
    // succeeds.
    EXPECT_FALSE(fs::exists(tmp));
    const PrefStore reopened = Open();
    EXPECT_EQ(reopened.GetInt("level"), 4);
    EXPECT_EQ(reopened.GetString("name"), "Bob");
}

TEST_F(PrefStoreTest, UnwritableFolderKeepsValuesInMemoryAndRetriesLater) {
    // A regular file in the place of a folder blocks creation for any user, including root, whom
    // permission bits would not stop.
    const fs::path blocker = dir / "blocker";
    WriteBytes(blocker, "a regular file where a folder is needed");
    const fs::path blocked = blocker / "sub" / "prefs.json";

    PrefStore store = Open(blocked);
    // Opening does not try to create anything, so the blocked path looks like a missing file and
    // stays silent.
    EXPECT_EQ(store.LoadStatus(), "new");
    EXPECT_TRUE(logs.empty());

    // A failed save must not throw. It shows in LastWriteError and adds one log line per attempt,
    // while the value is kept in memory.
    EXPECT_NO_THROW(store.SetInt("level", 3));
    EXPECT_NE(store.LastWriteError(), "");
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_NO_THROW(store.SetString("name", "Bob"));
    EXPECT_NE(store.LastWriteError(), "");
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(store.GetString("name"), "Bob");

    // Once the folder can be made, even an unchanged value must trigger a save of everything.
    fs::remove(blocker);
    // The level is already 3, so a store that skipped equal values without remembering the failed
    // save would write nothing here.
    store.SetInt("level", 3);
    EXPECT_EQ(store.LastWriteError(), "");
    // The count stays at 2: a successful retry adds no line.
    EXPECT_EQ(logs.size(), 2u);
    const PrefStore reopened = Open(blocked);
    EXPECT_EQ(reopened.GetInt("level"), 3);
    // The name was set only while the folder was blocked, so reading it back proves that the retry
    // saved all values and not just the one passed in.
    EXPECT_EQ(reopened.GetString("name"), "Bob");
}

TEST_F(PrefStoreTest, ValuesJsonCannotHoldAreRejectedAndFileStaysValid) {
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas in the table capture nothing.
        void (*apply)(PrefStore&);
    };
    const std::vector<Case> cases = {
        {"NaN float", [](PrefStore& s) { s.SetFloat("f", std::numeric_limits<float>::quiet_NaN()); }},
        {"infinite float", [](PrefStore& s) { s.SetFloat("f", std::numeric_limits<float>::infinity()); }},
        {"negative infinite float", [](PrefStore& s) { s.SetFloat("f", -std::numeric_limits<float>::infinity()); }},
        {"string not UTF-8", [](PrefStore& s) { s.SetString("f", "\xc3\x28"); }},
        {"key not UTF-8", [](PrefStore& s) { s.SetInt("\xff", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        logs.clear();
        {
            PrefStore store = Open();
            // A good value goes in first, so each case can show that the rejected call leaves it
            // untouched. Four of the five cases aim at this very key.
            store.SetFloat("f", 1.5f);
            EXPECT_NO_THROW(c.apply(store));
            // Exactly one line for the refused call. The good set before it logs nothing.
            EXPECT_EQ(logs.size(), 1u);
            EXPECT_EQ(store.GetFloat("f"), 1.5f);
            // Refusing a value is not a failed write, so the error stays empty.
            EXPECT_EQ(store.LastWriteError(), "");
            store.SetInt("later", 2);  // the store keeps saving afterwards
            EXPECT_EQ(store.LastWriteError(), "");
        }
        const PrefStore reopened = Open();
        EXPECT_EQ(reopened.LoadStatus(), "loaded");
        EXPECT_EQ(reopened.GetFloat("f"), 1.5f);
        EXPECT_EQ(reopened.GetInt("later"), 2);
    }
}

// The logger is called on two paths, when a corrupt file is recovered and when a value is refused.
// An exception from it must pass through neither the constructor nor the setter.
TEST_F(PrefStoreTest, ThrowingLoggerDoesNotEscape) {
    WriteBytes(file, "not json");
    auto throwing = [](const std::string&) { throw std::runtime_error("logger broke"); };
    // The optional lets construction run inside the no-throw check and still leaves the store
    // alive for the lines after it.
    std::optional<PrefStore> store;
    EXPECT_NO_THROW(store.emplace(file, throwing));
    ASSERT_TRUE(store.has_value());
    EXPECT_TRUE(store->LoadStatus().starts_with("recovered: "));
    EXPECT_NO_THROW(store->SetFloat("f", std::numeric_limits<float>::quiet_NaN()));
}

// Sets or unsets one environment variable for the lifetime of the guard.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name(name) {
        // The old value is copied before the change, since the pointer from getenv may no longer
        // be valid once the variable is set again.
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Puts back the old text, or unsets the variable if it did not exist before. An existing but
    // empty variable comes back as empty, not as unset.
    ~EnvGuard() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // Not owned: the text must live as long as the guard. The uses below pass literals.
    const char* name;
    // Empty means that the variable was unset, which differs from holding an empty string.
    std::optional<std::string> previous;
};

TEST(PrefStoreDefaultPathTest, FollowsXdgThenHomeThenWorkingFolder) {
    struct Case {
        const char* xdg;   // nullptr: unset
        const char* home;  // nullptr: unset
        fs::path expected;
    };
    // XDG_DATA_HOME counts only as an absolute path: unset, empty or relative it gives way to
    // HOME. If HOME is unset or empty too, the path falls back to the working folder.
    const std::vector<Case> cases = {
        {"/xdg/data", "/home/p", "/xdg/data/ragtag/prefs.json"},
        {"/xdg/data", nullptr, "/xdg/data/ragtag/prefs.json"},
        {nullptr, "/home/p", "/home/p/.local/share/ragtag/prefs.json"},
        {"", "/home/p", "/home/p/.local/share/ragtag/prefs.json"},
        {"relative/data", "/home/p", "/home/p/.local/share/ragtag/prefs.json"},
        {nullptr, nullptr, "./ragtag-data/prefs.json"},
        {"", "", "./ragtag-data/prefs.json"},
    };
    for (const Case& c : cases) {
        // The checks for null are needed because a string cannot be built from a null pointer.
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "<unset>") +
                     " HOME=" + (c.home ? c.home : "<unset>"));
        // Both guards end with each round, in reverse order, so every case starts from the real
        // environment and not from the previous row.
        const EnvGuard xdg("XDG_DATA_HOME", c.xdg);
        const EnvGuard home("HOME", c.home);
        EXPECT_EQ(PrefStore::DefaultFilePath(), c.expected);
    }
}

}  // namespace
