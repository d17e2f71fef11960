// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/AppError.h"
#include "settings/FileRegistryKey.h"
#include "settings/SettingsStore.h"
#include "tests/settings/TestFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Saves settings through SettingsStore into a file and checks what happens on disk: new values go
// to a temporary file beside the settings file, which takes its place when the save finishes. A
// typical test seeds the file with the bytes below, saves through a FileRegistryKey, then compares
// the bytes, the folder listing and the delay read back by a new store. A save runs as
// OpenSettingsForWriting, the writes, then FinishWriting, and the old file must stay readable
// until that last call.
const std::string Export = "Windows Registry Editor Version 5.00\r\n\r\n"
                           "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                           "\"Delay\"=dword:00000001\r\n";

class Replacement : public testing::Test {
protected:
    fs::path Folder() const { return folder_.Path() / "Vexmoor"; }
    fs::path File() const { return Folder() / "Trimbola.reg"; }

    // Builds a new key and store per call, so a value read through it comes from the disk and not
    // from the store that wrote it.
    static SettingsStore StoreOf(const fs::path& file, BeforeReplaceHook hook = {}) {
        return SettingsStore(std::make_unique<FileRegistryKey>(file, std::move(hook)));
    }
    // The file holds seconds and Settings holds milliseconds, so the division undoes the
    // conversion: a stored 4 must come back as 4. Defaults go in first, so a value that fails to
    // load shows up as the default delay.
    static std::int32_t DelayIn(const fs::path& file) {
        Settings settings;
        settings.SetStartDefaults();
        StoreOf(file).LoadSettings(settings);
        return settings.DelayMs / 1000;
    }
    static void SaveDelay(const fs::path& file, std::int32_t seconds) {
        SettingsStore store = StoreOf(file);
        store.OpenSettingsForWriting();
        store.WriteSettingInteger("Delay", seconds);
        store.FinishWriting();
    }

    TempFolder folder_;
};

TEST_F(Replacement, ASaveOfSixValuesReplacesTheFileOnce) {
    WriteBytes(File(), Export);
    int replacements = 0;
    // The hook holds a reference to the counter, so the counter is declared first and outlives the
    // store.
    SettingsStore store = StoreOf(File(), [&](const fs::path&) { ++replacements; });
    store.OpenSettingsForWriting();
    store.WriteSettingInteger("Langwige", 2);
    store.WriteSettingFlag("CheckPrise", true);
    store.WriteSettingInteger("GoodAnswer", 5);
    store.WriteSettingText("Prise", "prize");
    store.WriteSettingInteger("Delay", 4);
    store.WriteSettingInteger("HiLevel", 30);
    // Six writes have been made, yet the hook has not run and the file still has its old bytes;
    // both change in FinishWriting.
    EXPECT_EQ(replacements, 0);
    EXPECT_EQ(ReadBytes(File()), Export);
    store.FinishWriting();
    EXPECT_EQ(replacements, 1);
    EXPECT_EQ(DelayIn(File()), 4);
}

// Ours are the file's name, a dot and six letters or digits, as mkstemp makes them; each is
// removed only when it is a plain file that no running save holds locked.
TEST_F(Replacement, TemporaryFilesAKilledSaveLeftAreRemoved) {
    WriteBytes(File(), Export);
    const char* const abandoned[] = {"Trimbola.reg.Ab12Cd", "Trimbola.reg.zzzzzz",
                                     "Trimbola.reg.000000"};
    // Each name misses the pattern in one way: another base name, three characters after the dot,
    // seven, a dash among them, none, another extension, or a letter in front.
    const char* const others[] = {"Other.reg.Ab12Cd",    "Trimbola.reg.bak", "Trimbola.reg.Ab12Cd7",
                                  "Trimbola.reg.Ab-2Cd", "Trimbola.reg.",    "Trimbola.rex.Ab12Cd",
                                  "xTrimbola.reg.Ab12Cd"};
    for (const char* name : abandoned) {
        WriteBytes(Folder() / name, Export);
    }
    for (const char* name : others) {
        WriteBytes(Folder() / name, "keep");
    }
    // The directory and the link below have names that fit the pattern, so what spares them is
    // that they are not plain files.
    fs::create_directory(Folder() / "Trimbola.reg.Dir123");
    WriteBytes(folder_.Path() / "linked", "keep");
    fs::create_symlink(folder_.Path() / "linked", Folder() / "Trimbola.reg.Link12");
    // As another trainer's save holds its temporary file while it writes it.
    WriteBytes(Folder() / "Trimbola.reg.Lock12", "in use");
    // An flock belongs to the open file description, so a lock taken here also blocks a second
    // open of the file within this same process. The descriptor must stay open until the save is
    // done, because closing it releases the lock.
    const int held = ::open((Folder() / "Trimbola.reg.Lock12").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    SaveDelay(File(), 7);
    ::close(held);

    std::vector<fs::path> expected = {"Trimbola.reg", "Trimbola.reg.Dir123", "Trimbola.reg.Link12",
                                      "Trimbola.reg.Lock12"};
    expected.insert(expected.end(), std::begin(others), std::end(others));
    // Vector comparison depends on order, and the list was put together from two parts.
    std::ranges::sort(expected);
    EXPECT_EQ(FilesIn(Folder()), expected);
    // Following the link during clean-up would have harmed this target outside the folder.
    EXPECT_EQ(ReadBytes(folder_.Path() / "linked"), "keep");
    EXPECT_EQ(DelayIn(File()), 7);
}

// Two trainers saving at once: the second one's clean-up leaves the first one's file alone, and
// the last to finish wins.
TEST_F(Replacement, ASaveRunningElsewhereKeepsItsTemporaryFile) {
    WriteBytes(File(), Export);
    SettingsStore first = StoreOf(File());
    first.OpenSettingsForWriting();
    first.WriteSettingInteger("Delay", 5);
    // The settings file and the first save's temporary file, which exists before FinishWriting.
    ASSERT_EQ(FilesIn(Folder()).size(), 2u);

    SaveDelay(File(), 6);
    // The second save's temporary file has become the settings file, so the other name left is the
    // first save's.
    EXPECT_EQ(FilesIn(Folder()).size(), 2u);
    EXPECT_EQ(DelayIn(File()), 6);

    first.FinishWriting();
    EXPECT_EQ(FilesIn(Folder()), std::vector<fs::path>{"Trimbola.reg"});
    EXPECT_EQ(DelayIn(File()), 5);
}

// As dotfile managers leave it: the link stays, the file it resolves to takes the new values,
// and the temporary file lives beside that file.
TEST_F(Replacement, ALinkedSettingsFileStaysALink) {
    const fs::path real = folder_.Path() / "dotfiles" / "config" / "trimbola.reg";
    const fs::path middle = folder_.Path() / "dotfiles" / "current.reg";
    const struct {
        const char* shape;
        fs::path link; // what File() points at
        bool realExists;
    } cases[] = {
        {"relative", fs::path("..") / "dotfiles" / "config" / "trimbola.reg", true},
        {"absolute", real, true},
        {"chain", middle, true},
        {"dangling", real, false},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left; remove_all deletes a link itself and not its target.
        fs::remove_all(folder_.Path() / "dotfiles");
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        // In the dangling case the config folder is missing as well, since only dotfiles is
        // created below, so the save has to make the folder too.
        if (c.realExists) {
            WriteBytes(real, Export);
        }
        fs::create_directories(middle.parent_path());
        // A relative link resolves against its own folder, here to dotfiles/config/trimbola.reg.
        // It is made in all four cases, but only "chain" passes through it.
        fs::create_symlink(fs::path("config") / "trimbola.reg", middle);
        fs::create_symlink(c.link, File());

        SaveDelay(File(), 8);

        EXPECT_TRUE(fs::is_symlink(File())) << c.shape;
        EXPECT_EQ(fs::read_symlink(File()), c.link) << c.shape;
        EXPECT_TRUE(fs::is_symlink(middle)) << c.shape;
        // symlink_status does not follow links, so a link put in place of the real file would fail
        // here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real))) << c.shape;
        EXPECT_EQ(DelayIn(real), 8) << c.shape;
        EXPECT_EQ(FilesIn(real.parent_path()), std::vector<fs::path>{"trimbola.reg"}) << c.shape;
        EXPECT_EQ(FilesIn(Folder()), std::vector<fs::path>{"Trimbola.reg"}) << c.shape;
    }
}

// The link names itself, so it resolves to no file. Opening must still succeed; the error comes
// with the first write, and the link is left as it was.
TEST_F(Replacement, ALinkLoopRefusesTheWrite) {
    fs::create_directories(Folder());
    fs::create_symlink("Trimbola.reg", File());
    SettingsStore store = StoreOf(File());
    store.OpenSettingsForWriting();
    EXPECT_THROW(store.WriteSettingInteger("Delay", 3), AppError);
    EXPECT_TRUE(fs::is_symlink(File()));
}

} // namespace
