/*
 * Checks that Storage writes JSON records that read back exactly, tells missing, corrupt and
 * unreadable ones apart, and keeps the old record when a save fails. Each test works in its own
 * folder under the system's temporary directory, and many damage files there directly before
 * asking Storage to load or save. Saves are expected to go through a temporary file and a rename,
 * so several tests stop or obstruct that path and then look at what remains. TextFile is held to
 * the same whole-or-nothing rule, and prettyJson to its layout and to not throwing.
 */
#include "engine/storage/storage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/console.h"

using namespace engine::storage;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs and neighbouring tests apart.
        // Clearing the path first removes what an earlier process with the same id may have left.
        m_root =
            fs::temp_directory_path() / ("crestline-storage-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
    }
    // Full permissions come back first, because a test may leave the folder unwritable and
    // remove_all would then fail. The error code swallows the case where the data folder does not
    // exist.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(m_root / "data", fs::perms::owner_all, ec);
        fs::remove_all(m_root);
    }
    fs::path folder() const { return m_root / "data"; }
    // Gives an empty string for a missing file as well as for an empty one, so a comparison with
    // "" cannot tell the two apart.
    static std::string readText(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Counts direct entries of any kind, without descending into subfolders. The directory must
    // exist, or the iterator throws.
    static int entriesIn(const fs::path& dir) {
        return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    fs::path m_root;
};

TEST_F(StorageTest, NumbersRoundTripExactly) {
    Storage storage(folder());
    // These need full double precision: 0.1 + 0.2, for example, is 0.30000000000000004 and would
    // come back as 0.3 if written with fewer digits.
    const double values[] = {84.6, 0.1 + 0.2, 1e-300, 123456789.123456789, -0.2, 5000, 90000 + 10000 * 20};
    json record = {
        {"numMonedas", 84.6}, {"values", values}, {"soundOn", true}, {"BestTime", {100000, 110000}}};
    ASSERT_TRUE(storage.saveRecord("TablaSettings.json", record));
    // Looks at the text itself: 84.6 has to be written in its short form, not as a long expansion
    // of the nearest double.
    EXPECT_NE(readText(folder() / "TablaSettings.json").find("84.6"), std::string::npos);
    // A second Storage on the same folder does the loading, so the values must have come from
    // disk.
    LoadResult loaded = Storage(folder()).loadRecord("TablaSettings.json");
    ASSERT_EQ(loaded.status, LoadStatus::Ok);
    EXPECT_EQ(loaded.record, record);
    EXPECT_EQ(loaded.record["numMonedas"].get<double>(), 84.6);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(loaded.record["values"][i].get<double>(), values[i]);
}

TEST_F(StorageTest, MissingAndCorruptRecordsAreToldApart) {
    Storage storage(folder());
    EXPECT_EQ(storage.loadRecord("TablaRate.json").status, LoadStatus::Missing);
    struct Case {
        const char* text;
        LoadStatus status;
    };
    // Order matters: each text replaces the one before, and the last, the binary one, is what
    // setAside moves away below.
    const Case cases[] = {
        {"{\"NumInvitados\": 4}", LoadStatus::Ok},
        {"{\"NumInvitados\": ", LoadStatus::Corrupt},
        {"", LoadStatus::Corrupt},
        {"[1, 2]", LoadStatus::Corrupt},
        {"\x01\x02 binary", LoadStatus::Corrupt},
    };
    for (const Case& c : cases) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is loaded.
        std::ofstream(folder() / "TablaRate.json") << c.text;
        EXPECT_EQ(storage.loadRecord("TablaRate.json").status, c.status) << c.text;
    }
    EXPECT_EQ(storage.setAside("TablaRate.json"), folder() / "TablaRate.json.corrupt");
    EXPECT_EQ(storage.loadRecord("TablaRate.json").status, LoadStatus::Missing);
    EXPECT_EQ(readText(folder() / "TablaRate.json.corrupt"), "\x01\x02 binary");
    // The record has already been moved, so there is nothing to set aside and the returned path is
    // empty.
    EXPECT_TRUE(storage.setAside("TablaRate.json").empty());
}

TEST_F(StorageTest, EveryCopySetAsideIsKept) {
    Storage storage(folder());
    // The same name is set aside three times. Copies take the suffixes .corrupt, .corrupt-2 and
    // .corrupt-3 in turn, so an earlier copy is not overwritten.
    for (const char* text : {"first", "second", "third"}) {
        std::ofstream(folder() / "TablaSettings.json") << text;
        storage.setAside("TablaSettings.json");
    }
    EXPECT_EQ(readText(folder() / "TablaSettings.json.corrupt"), "first");
    EXPECT_EQ(readText(folder() / "TablaSettings.json.corrupt-2"), "second");
    EXPECT_EQ(readText(folder() / "TablaSettings.json.corrupt-3"), "third");
}

// What a file may be: bounded in size and nesting, a regular file; what cannot be read at all is
// not the same as what holds no record.
TEST_F(StorageTest, RecordsBeyondTheBoundsAreCorruptAndFilesThatCannotBeReadAreUnreadable) {
    Storage storage(folder());
    const fs::path file = folder() / "TablaSettings.json";
    // The outer object counts as one level, so depth - 1 arrays go inside it: nested(3) gives
    // {"a":[[]]}, which is 1 + 2 levels.
    auto nested = [](int depth) {
        return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        LoadStatus status;
    };
    // Eight characters surround the x's in the size cases, so the accepted file has
    // kMaxRecordBytes - 1 bytes and the refused one kMaxRecordBytes + 8. The files are made by
    // callbacks because all the cases share one path and must exist one at a time.
    std::vector<Case> cases = {
        {"nested as deep as allowed", [&] { std::ofstream(file) << nested(kMaxRecordDepth); },
         LoadStatus::Ok},
        {"nested deeper", [&] { std::ofstream(file) << nested(kMaxRecordDepth + 1); }, LoadStatus::Corrupt},
        {"as large as allowed",
         [&] { std::ofstream(file) << "{\"a\":\"" + std::string(kMaxRecordBytes - 9, 'x') + "\"}"; },
         LoadStatus::Ok},
        {"larger", [&] { std::ofstream(file) << "{\"a\":\"" + std::string(kMaxRecordBytes, 'x') + "\"}"; },
         LoadStatus::Corrupt},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file); }, LoadStatus::Corrupt},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, LoadStatus::Corrupt},
        {"a folder", [&] { fs::create_directory(file); }, LoadStatus::Unreadable},
    };
    if (::geteuid() != 0)  // permissions do not stop root
        cases.push_back({"no permission",
                         [&] {
                             std::ofstream(file) << "{}";
                             fs::permissions(file, fs::perms::none);
                         },
                         LoadStatus::Unreadable});
    for (const Case& c : cases) {
        // Removes whatever kind of entry the last case made. For the link it deletes the link
        // itself and leaves the device alone.
        fs::remove_all(file);
        c.make();
        // The load has to return even for the pipe, where an ordinary blocking open would wait for
        // a writer that never comes, and for the device, which has no end.
        const LoadResult loaded = storage.loadRecord("TablaSettings.json");
        EXPECT_EQ(loaded.status, c.status) << c.what << ": " << loaded.reason;
        // A reason accompanies each failure and is empty for a record that loaded.
        EXPECT_EQ(loaded.reason.empty(), c.status == LoadStatus::Ok) << c.what;
    }
    // Nor is a record written that could not be loaded again.
    ASSERT_TRUE(storage.saveRecord("TablaRate.json", {{"NumInvitados", 4}}));
    // The oversized save is refused before it can cost the earlier record, which still reads 4
    // afterwards.
    EXPECT_FALSE(storage.saveRecord("TablaRate.json", {{"a", std::string(kMaxRecordBytes, 'x')}}));
    EXPECT_EQ(storage.loadRecord("TablaRate.json").record["NumInvitados"], 4);
}

TEST_F(StorageTest, ARecordThatCannotBeReadIsNeverSavedOver) {
    Storage storage(folder());
    // A folder sits where the record belongs. It is not empty, so the check at the end can show
    // that the save left its content in place.
    fs::create_directories(folder() / "TablaSettings.json" / "inside");
    ASSERT_EQ(storage.loadRecord("TablaSettings.json").status, LoadStatus::Unreadable);
    EXPECT_FALSE(storage.saveRecord("TablaSettings.json", {{"numMonedas", 0}}));
    // The message must blame the unreadable record, which tells this refusal from an ordinary
    // write error such as a rename onto a folder.
    EXPECT_NE(storage.lastError().find("could not be read"), std::string::npos) << storage.lastError();
    EXPECT_TRUE(fs::is_directory(folder() / "TablaSettings.json" / "inside"));
    EXPECT_TRUE(storage.saveRecord("TablaRate.json", {{"NumInvitados", 0}})) << "other records are saved";
}

TEST_F(StorageTest, ALinkPlantedAtTheTemporaryNameIsNeverFollowed) {
    Storage storage(folder());
    const fs::path victim = m_root / "victim.txt";
    std::ofstream(victim) << "precious";
    // Opening this fixed name for writing would go through the link and truncate the victim. The
    // save must pick another name, and it leaves the link where it was.
    fs::create_symlink(victim, folder() / "TablaSettings.json.tmp");
    EXPECT_TRUE(storage.saveRecord("TablaSettings.json", {{"numMonedas", 5}}));
    EXPECT_EQ(readText(victim), "precious");
    EXPECT_EQ(storage.loadRecord("TablaSettings.json").record["numMonedas"], 5);
    EXPECT_TRUE(fs::is_symlink(folder() / "TablaSettings.json.tmp"));
}

TEST_F(StorageTest, WithoutAFolderNothingIsKeptAndTheConsoleSaysWhy) {
    std::vector<std::string> lines;
    engine::console::setCapture([&](const std::string& l) { lines.push_back(l); });
    // Copied into a string before unsetenv, since the pointer from getenv need not stay valid
    // after the environment changes.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("CRESTLINE_DATA_DIR");
    const fs::path none = defaultFolder("crestline", "Crestline");
    ::setenv("HOME", home.c_str(), 1);
    // Capture stays on through the constructor, because the two expected lines come from
    // defaultFolder and Storage together.
    Storage storage(none);
    engine::console::setCapture(nullptr);
    EXPECT_TRUE(none.empty());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("HOME"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "storage: no folder for saved data; nothing will be kept");
    // With no folder a load reports Missing, as on a first run, while a save has to fail and say
    // why.
    EXPECT_EQ(storage.loadRecord("TablaSettings.json").status, LoadStatus::Missing);
    EXPECT_FALSE(storage.saveRecord("TablaSettings.json", {{"numMonedas", 5}}));
    EXPECT_EQ(storage.lastError(), "no folder for saved data");
}

TEST_F(StorageTest, ASaveInterruptedBeforeTheRenameLeavesTheOldRecordWhole) {
    Storage storage(folder());
    ASSERT_TRUE(storage.saveRecord("TablaSettings.json", {{"numMonedas", 100}}));
    // A hook that returns false stops the save after the temporary file is written but before it
    // replaces the record, which is how the test imitates a crash at that point.
    storage.setBeforeRenameHook([] { return false; });
    EXPECT_FALSE(storage.saveRecord("TablaSettings.json", {{"numMonedas", 999}}));
    LoadResult loaded = storage.loadRecord("TablaSettings.json");
    ASSERT_EQ(loaded.status, LoadStatus::Ok);
    EXPECT_EQ(loaded.record["numMonedas"], 100);

    // The next save goes through beside the temporary file the crash left behind, which a later
    // save removes once it is too old to be another process's save under way.
    auto temporaries = [&] {
        std::vector<fs::path> found;
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test.
        for (const auto& e : fs::directory_iterator(folder()))
            if (e.path().filename().string().rfind("TablaSettings.json.tmp-", 0) == 0)
                found.push_back(e.path());
        return found;
    };
    ASSERT_EQ(temporaries().size(), 1u);
    const fs::path left = temporaries()[0];
    storage.setBeforeRenameHook(nullptr);
    EXPECT_TRUE(storage.saveRecord("TablaSettings.json", {{"numMonedas", 7}}));
    EXPECT_EQ(storage.loadRecord("TablaSettings.json").record["numMonedas"], 7);
    EXPECT_EQ(temporaries(), std::vector{left}) << "a young one may be another process's";
    // The file is back-dated instead of waited for. A file made moments ago must survive a save
    // and one two minutes old must not, so the age limit has to lie between.
    fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::minutes(2));
    EXPECT_TRUE(storage.saveRecord("TablaSettings.json", {{"numMonedas", 8}}));
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(StorageTest, AFailedWriteReportsFailureAndKeepsTheOldFile) {
    // Each breakIt has a mendIt that undoes it completely, because the next case begins with a
    // save that must succeed.
    struct Case {
        const char* what;
        std::function<void()> breakIt, mendIt;
    };
    const fs::path away = m_root / "away";
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    std::vector<Case> cases = {
        {"temporary file cannot be made",
         [&] {
             // The old folder is moved, not deleted, so the record inside can be compared once it
             // is moved back.
             fs::rename(folder(), away);
             std::ofstream(folder()) << "a file where the folder was";
         },
         [&] {
             fs::remove(folder());
             fs::rename(away, folder());
         }},
        {"disk full",
         [&] {
             // Writing past the size limit raises SIGXFSZ, which by default ends the process. With
             // the signal ignored, the write merely fails and Storage can report it.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = saved;
             // Only the soft limit drops, so it can be raised again without privileges. The big
             // record holds 120 six-digit numbers, 720 digits alone, and cannot fit in 64 bytes.
             small.rlim_cur = 64;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] { setrlimit(RLIMIT_FSIZE, &saved); }},
    };
    if (::geteuid() != 0)  // permissions do not stop root
        cases.push_back({"folder not writable",
                         [&] { fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec); },
                         [&] { fs::permissions(folder(), fs::perms::owner_all); }});
    Storage storage(folder());
    json old = {{"numMonedas", 84.6}};
    json big = {{"numMonedas", 1}, {"BestTime", std::vector<int>(120, 100000)}};
    for (const Case& c : cases) {
        ASSERT_TRUE(storage.saveRecord("TablaSettings.json", old)) << c.what;
        const std::string before = readText(folder() / "TablaSettings.json");
        c.breakIt();
        EXPECT_FALSE(storage.saveRecord("TablaSettings.json", big)) << c.what;
        c.mendIt();
        // Compared after mending, since in the first case the record's path does not exist until
        // the folder is back.
        EXPECT_EQ(readText(folder() / "TablaSettings.json"), before) << c.what;
        EXPECT_EQ(storage.loadRecord("TablaSettings.json").record, old) << c.what;
    }
}

TEST_F(StorageTest, TheDataFolderVariableReplacesTheAppFolderAndIsCreated) {
    // Neither this folder nor its parents exist yet, so the Storage constructor has to create the
    // whole chain.
    const fs::path dir = folder() / "nested" / "deeper";
    ::setenv("CRESTLINE_DATA_DIR", dir.c_str(), 1);
    EXPECT_EQ(defaultFolder("Crestline", "Crestline"), dir);
    Storage storage(defaultFolder("Crestline", "Crestline"));
    ::unsetenv("CRESTLINE_DATA_DIR");
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(storage.saveRecord("TablaRate.json", {{"NumInvitados", 0}}));
    EXPECT_TRUE(fs::exists(dir / "TablaRate.json"));
}

TEST_F(StorageTest, DocumentsFolderFilesAreReplacedWholeOrNotAtAll) {
    Storage storage(folder());
    fs::path path = storage.documentsPath("perfil mundo 4.txt");
    EXPECT_EQ(path, folder() / "Documents" / "perfil mundo 4.txt");
    TextFile file;
    ASSERT_TRUE(file.open(path));
    EXPECT_TRUE(file.write("x = {0, 20}\n"));
    EXPECT_TRUE(file.write("y = {400, 400}\n"));
    // The written lines are held back until close, so a reader cannot meet half a file.
    EXPECT_EQ(readText(path), "") << "nothing reaches the file before it is closed";
    EXPECT_TRUE(file.close());
    const std::string whole = "x = {0, 20}\ny = {400, 400}\n";
    EXPECT_EQ(readText(path), whole);
    EXPECT_EQ(entriesIn(path.parent_path()), 1) << "no temporary file is left";
    // After a close the object refuses writes and a second close until it is opened again.
    EXPECT_FALSE(file.write("after close"));
    EXPECT_FALSE(file.close());

    {
        // Leaving this scope destroys an open file without close, which must discard both its text
        // and its temporary file.
        TextFile left;
        ASSERT_TRUE(left.open(path));
        EXPECT_TRUE(left.write("half a"));
    }
    EXPECT_EQ(readText(path), whole) << "a file never closed leaves the old one";
    EXPECT_EQ(entriesIn(path.parent_path()), 1) << "no temporary file is left";

    // A regular file stands where a folder would be needed, so open fails. The write and close
    // that follow fail too, and must leave the open error in lastError.
    EXPECT_FALSE(file.open(path / "inside a file"));
    EXPECT_FALSE(file.write("x"));
    EXPECT_FALSE(file.close());
    EXPECT_EQ(file.lastError().rfind("open: ", 0), 0u) << file.lastError();
    EXPECT_EQ(readText(path), whole);
    // A missing parent folder is an error here: open does not create it.
    EXPECT_FALSE(file.open(folder() / "no such folder" / "f.txt"));
}

TEST(PrettyJson, IndentsAndNeverThrows) {
    EXPECT_EQ(prettyJson({{"isError", false}}), "{\n  \"isError\": false\n}");
    // The byte 0xff never occurs in valid UTF-8, and the JSON library's default dump throws on it,
    // so prettyJson has to handle such text itself.
    EXPECT_NO_THROW(prettyJson(json(std::string("bad \xff utf-8"))));
}

}  // namespace
