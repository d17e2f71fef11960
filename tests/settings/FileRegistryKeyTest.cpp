// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/FileRegistryKey.h"
#include "quiz/AppError.h"
#include "settings/SettingsStore.h"
#include "settings/Utf16.h"
#include "tests/settings/SettingsFields.h"
#include "tests/settings/TestFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The folder with the sample exports; the macro has to be defined by the build.
const fs::path DataFolder = TRIMBOLA_SETTINGS_TEST_DATA;

// Changes the first match only. If there is none, it records a failure and returns the text as it
// was, so a fixture that no longer fits is noticed at its cause.
std::string ReplaceOnce(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class FileStore : public testing::Test {
protected:
    fs::path File() const { return folder_.Path() / "Vexmoor" / "Trimbola.reg"; }

    // A new store and key on the same path each time, so a test that saves with one and loads with
    // another checks the file and not a value held in memory. The hook, when given, is called with
    // the temporary file's path before it replaces the real one.
    SettingsStore Store(BeforeReplaceHook hook = {}) const {
        return SettingsStore(std::make_unique<FileRegistryKey>(File(), std::move(hook)));
    }

    Settings Load() const {
        Settings settings;
        // Loading leaves absent values alone, so the defaults must be set first; a test can then
        // recognise a value that was not read.
        settings.SetStartDefaults();
        Store().LoadSettings(settings);
        return settings;
    }

    // Takes over the store and drops it at the end, so nothing stays open between saves. The order
    // of the writes matters, as new lines appear in the file in that order.
    void SaveAll(SettingsStore store) const {
        store.OpenSettingsForWriting();
        store.WriteSettingInteger("Langwige", 2);
        store.WriteSettingFlag("CheckPrise", false);
        store.WriteSettingInteger("GoodAnswer", 20);
        store.WriteSettingText("Prise", "/usr/games/prize");
        store.WriteSettingInteger("Delay", 3);
        store.WriteSettingInteger("HiLevel", 20);
        // The writes are gathered until this call, which replaces the file; an error in replacing
        // it therefore appears here.
        store.FinishWriting();
    }

    TempFolder folder_;
};

TEST_F(FileStore, ANewFileLooksLikeAnEditorExport) {
    SaveAll(Store());
    // Numbers are written as eight hex digits: 20 becomes 00000014. The expected text is in UTF-8
    // and AsWritten turns it into the bytes that the store writes.
    EXPECT_EQ(ReadBytes(File()), AsWritten("Windows Registry Editor Version 5.00\r\n"
                                           "\r\n"
                                           "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                                           "\"Langwige\"=dword:00000002\r\n"
                                           "\"CheckPrise\"=dword:00000000\r\n"
                                           "\"GoodAnswer\"=dword:00000014\r\n"
                                           "\"Prise\"=\"/usr/games/prize\"\r\n"
                                           "\"Delay\"=dword:00000003\r\n"
                                           "\"HiLevel\"=dword:00000014\r\n"
                                           "\r\n"));
    // The temporary file must be gone after a good save.
    EXPECT_EQ(FilesIn(File().parent_path()), std::vector<fs::path>{"Trimbola.reg"});
}

TEST_F(FileStore, AWindowsExportInUtf16IsRead) {
    // Works on a copy, so the fixture itself stays unchanged.
    WriteBytes(File(), ReadBytes(DataFolder / "regedit-export-utf16.reg"));
    EXPECT_EQ(Fields(Load()), SettingsTuple(3, true, 15, "C:\\Игры\\Приз для Маши.exe", 2000, 40));
}

// The saved file must equal the fixture with the written lines alone changed (edited in its
// UTF-8 twin, made with iconv), so every other value and key survives as it was.
TEST_F(FileStore, ASavedUtf16ExportKeepsEveryOtherLine) {
    WriteBytes(File(), ReadBytes(DataFolder / "regedit-export-utf16.reg"));
    SettingsStore store = Store();
    store.OpenSettingsForWriting();
    store.WriteSettingInteger("Delay", 5);
    store.WriteSettingText("Prise", "D:\\приз.exe");
    store.FinishWriting();

    std::string expected = ReadBytes(DataFolder / "regedit-export-utf8.reg");
    expected = ReplaceOnce(expected, "\"Delay\"=dword:00000002", "\"Delay\"=dword:00000005");
    expected = ReplaceOnce(expected, R"("Prise"="C:\\Игры\\Приз для Маши.exe")",
                           R"("Prise"="D:\\приз.exe")");
    EXPECT_EQ(ReadBytes(File()), AsWritten(expected));
}

TEST_F(FileStore, UnknownLinesAndOtherKeysSurviveByteForByte) {
    // Starts with the three-byte UTF-8 mark and uses bare \n. The other key has a Delay of its
    // own, which would change if the writer matched names without regard to the section.
    const std::string head = "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n"
                             "; kept by hand\n"
                             "\n"
                             "[HKEY_CURRENT_USER\\Software\\Other]\n"
                             "\"Delay\"=dword:00000063\n"
                             "\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n";
    // Lines that must be carried over untouched: an odd type continued on a second line, a number
    // that does not parse, and spaces after the closing quote.
    const std::string unknown = "\"Unknown\"=hex(99):01,\\\n"
                                "    02\n"
                                "\"Broken\"=dword:xyz\n"
                                "\"Style\"=\"C:\\Spaced  path\"   \n";
    // A subkey whose path begins with the program's own: its HiLevel must not be taken for the
    // parent's.
    const std::string tail = "\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola\\Sub]\n"
                             "\"HiLevel\"=dword:00000001\n";
    WriteBytes(File(), head + "\"Delay\" = dword:00000001\n" + unknown + tail);
    SaveAll(Store());
    // Delay had a line, so it is replaced in its place and loses the spaces around the equals
    // sign. The other five are added after the section's last line but before the blank one.
    // substr(3) drops the UTF-8 mark, as the result is in UTF-16.
    EXPECT_EQ(ReadBytes(File()), AsWritten(head.substr(3) + "\"Delay\"=dword:00000003\n" + unknown +
                                           "\"Langwige\"=dword:00000002\n"
                                           "\"CheckPrise\"=dword:00000000\n"
                                           "\"GoodAnswer\"=dword:00000014\n"
                                           "\"Prise\"=\"/usr/games/prize\"\n"
                                           "\"HiLevel\"=dword:00000014\n" +
                                           tail));
}

TEST_F(FileStore, AnInterruptedSaveLeavesTheOldFile) {
    SaveAll(Store());
    const std::string before = ReadBytes(File());
    // Stays empty if the hook is not called, which the ASSERT below tells apart from an empty
    // temporary file.
    std::optional<std::string> temporaryContents;
    SettingsStore store = Store([&](const fs::path& temporary) {
        temporaryContents = ReadBytes(temporary);
        // Stands for a break at the last moment, when the new text is written but has not yet
        // taken the old file's place. It is a plain runtime_error, yet the caller must see an
        // AppError.
        throw std::runtime_error("power cut");
    });
    store.OpenSettingsForWriting();
    store.WriteSettingInteger("Delay", 9);
    store.WriteSettingInteger("HiLevel", 9);
    try {
        store.FinishWriting();
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'Delay'"); // the first not saved
    }

    ASSERT_TRUE(temporaryContents);
    // Shows that the new value had reached the temporary file, so the old one survived because it
    // was not replaced and not because nothing was written.
    EXPECT_NE(temporaryContents->find(Utf16ToLittleEndian(u"\"Delay\"=dword:00000009")),
              std::string::npos);
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_EQ(FilesIn(File().parent_path()), std::vector<fs::path>{"Trimbola.reg"});
    // The 3 seconds from SaveAll, not the 9 of the broken save.
    EXPECT_EQ(Load().DelayMs, 3000);
}

TEST_F(FileStore, DamagedFilesReadAsAbsentValues) {
    const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n";
    // 0x1e is 30, which differs from the default of 20, so the result tells whether this line was
    // read.
    const std::string hiLevel = "\"HiLevel\"=dword:0000001e\r\n";
    // A 20 means that the whole file was rejected, for a missing header or an encoding it does not
    // take; a 30 means that one bad line was skipped and reading went on to HiLevel. The texts
    // with zero bytes are given a length, since a plain literal would end at the first zero.
    const struct {
        std::string text;
        int hiLevel;
    } cases[] = {
        {std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0\xFF\xFE\n[\0",
                     15),
         20},
        {"[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n" + hiLevel, 20}, // no header
        {"\xFE\xFF" + header + hiLevel, 20},                                    // UTF-16BE mark
        {header + "\"Langwige\"=dword:zz\r\n" + hiLevel, 30},
        {header + "\"Langwige\"=dword:123456789\r\n" + hiLevel, 30},
        {header + "\"Langwige\"=hex(99):02,00,00,00\r\n" + hiLevel, 30},
        {header + "\"Langwige\"=\"2\r\n" + hiLevel, 30},
        {header + "\"Langwige\r\n" + hiLevel, 30},
        {header + "\"Langwige\"=hex:02,\\\r\n  zz,00\r\n" + hiLevel, 30},
        {header + "\"Langwige\"=-\r\n" + hiLevel, 30},
        {header + std::string("\0\0\0\r\n", 5) + hiLevel, 30},
        {header + hiLevel + "\"Langwige\"=hex(4):02,\\", 30}, // cut off at the end
    };
    for (const auto& c : cases) {
        WriteBytes(File(), c.text);
        const Settings settings = Load();
        // Language keeps its default in all the rows, even where a 2 could be guessed from the
        // damaged line.
        EXPECT_EQ(settings.Language, 1) << c.text;
        EXPECT_EQ(settings.HiLevel, c.hiLevel) << c.text;
    }
}

// Sparse, so that the test writes almost nothing; the store reads it as it reads any file.
void MakeSparseFile(const fs::path& path, std::string_view start, std::uintmax_t size) {
    WriteBytes(path, start);
    // Growing a file this way fills the rest with zero bytes, which file systems with sparse files
    // need not store.
    fs::resize_file(path, size);
}

// Reads just the start, so that a file of 64 MiB is not loaded for a short comparison. gcount cuts
// the result if the file is shorter than count.
std::string FirstBytesOf(const fs::path& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

const std::string HiLevelExport = "Windows Registry Editor Version 5.00\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                                  "\"HiLevel\"=dword:0000001e\r\n";

TEST_F(FileStore, ATooLargeFileIsToldNotReadAndNotOverwritten) {
    // One byte over the limit of 67108864, the smallest size that must be refused.
    const std::uintmax_t size = FileRegistryKey::MaxFileBytes + 1;
    MakeSparseFile(File(), HiLevelExport, size);
    Settings settings;
    settings.SetStartDefaults();
    const std::vector<ValueReadFailure> failures = Store().LoadSettings(settings);
    // Must stop the test if it fails, since failures[0] is read next.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].Message,
              "The settings file is too large: 67108865 bytes, the limit is 67108864");
    EXPECT_EQ(settings.HiLevel, 20);
    SettingsStore store = Store();
    store.OpenSettingsForWriting();
    // The write is refused at once; the FinishWriting that follows has nothing to save and must
    // leave the file alone.
    EXPECT_THROW(store.WriteSettingInteger("HiLevel", 5), AppError);
    store.FinishWriting();
    // Size and first bytes are compared instead of the whole content, which is enough to notice a
    // rewrite.
    EXPECT_EQ(fs::file_size(File()), size);
    EXPECT_EQ(FirstBytesOf(File(), HiLevelExport.size()), HiLevelExport);
}

TEST_F(FileStore, AFileOfTheLimitIsRead) {
    // The limit itself is still allowed. The zero bytes after the value do not keep HiLevel from
    // being read.
    MakeSparseFile(File(), HiLevelExport, FileRegistryKey::MaxFileBytes);
    Settings settings;
    settings.SetStartDefaults();
    EXPECT_TRUE(Store().LoadSettings(settings).empty());
    EXPECT_EQ(settings.HiLevel, 30);
}

// A long prize path that would take the file over the limit: that write is refused and named,
// and the values written before it are kept, as when any other write fails.
TEST_F(FileStore, TheWriteThatWouldOutgrowTheLimitIsTheOneRefused) {
    // One comment line, its end a hole, fills the file, once written in UTF-16, to 1000 bytes
    // short of the limit.
    const std::string head = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n;";
    const std::size_t room = 1000;
    // In UTF-16 each of these bytes becomes two, and a byte order mark adds 2 more. So (67108864 -
    // 1000 - 2) / 2 = 33553931 bytes grow to 67107864, which is 1000 short of the limit.
    MakeSparseFile(File(), head, (FileRegistryKey::MaxFileBytes - room - 2) / 2);
    SettingsStore store = Store();
    store.OpenSettingsForWriting();
    // The three lines take 27, 29 and 29 characters with their line ends, 170 bytes in UTF-16, and
    // so fit into the 1000.
    store.WriteSettingInteger("Langwige", 2);
    store.WriteSettingFlag("CheckPrise", true);
    store.WriteSettingInteger("GoodAnswer", 7);
    try {
        // The path alone has 1005 characters, over 2000 bytes in UTF-16, more than the room left.
        store.WriteSettingText("Prise", "/opt/" + std::string(room, 'p'));
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'Prise'");
    }
    // The refused write must not spoil the earlier ones: finishing still saves those three values.
    store.FinishWriting();
    EXPECT_LE(fs::file_size(File()), FileRegistryKey::MaxFileBytes);
    EXPECT_EQ(Fields(Load()), SettingsTuple(2, true, 7, "", 1000, 20));
}

// A text of 1 MiB in UTF-8 grows when written in UTF-16 with CRLF, and still reads back.
TEST_F(FileStore, AMebibyteOfUtf8TextSavesAndReadsBack) {
    std::string text = "Windows Registry Editor Version 5.00\n\n"
                       "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n";
    // The lines end in a backslash, which continues a hex value on the next line, so this is also
    // one very long run of continued lines; the "  02" after the loop ends it.
    while (text.size() < (1 << 20)) {
        text += "\"Value\"=hex:01,\\\n";
    }
    text += "  02\n";
    WriteBytes(File(), text);
    SaveAll(Store());
    // Two bytes per character double the size, and the \r added to each line end takes it past 2
    // MiB.
    EXPECT_GT(ReadBytes(File()).size(), 2u << 20);
    EXPECT_EQ(Load().DelayMs, 3000);
}

// Read in UTF-8 within the limit, the file would outgrow it in UTF-16: nothing can be written.
TEST_F(FileStore, AWriteThatWouldOutgrowTheLimitIsRefused) {
    const std::string head = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n;";
    // Half the limit doubles to exactly the limit, so the byte order mark or any new line goes
    // over it.
    const std::uintmax_t size = FileRegistryKey::MaxFileBytes / 2;
    MakeSparseFile(File(), head, size);
    SettingsStore store = Store();
    store.OpenSettingsForWriting();
    EXPECT_THROW(store.WriteSettingInteger("Delay", 3), AppError);
    // With its only write refused, finishing must not convert the file or leave a temporary one
    // beside it.
    store.FinishWriting();
    EXPECT_EQ(fs::file_size(File()), size);
    EXPECT_EQ(FirstBytesOf(File(), head.size()), head);
    EXPECT_EQ(FilesIn(File().parent_path()), std::vector<fs::path>{"Trimbola.reg"});
}

TEST_F(FileStore, EveryLineEndIsWrittenAsCrlf) {
    const struct { const char* ending; } cases[] = {{"\n"}, {"\r\n"}};
    for (const auto& c : cases) {
        const std::string end = c.ending;
        // Both variants must give the same bytes, so the expected text below does not depend on
        // the line end read.
        WriteBytes(File(), "Windows Registry Editor Version 5.00" + end + end +
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]" + end);
        SettingsStore store = Store();
        store.OpenSettingsForWriting();
        store.WriteSettingInteger("Delay", 3);
        store.FinishWriting();
        EXPECT_EQ(ReadBytes(File()),
                  AsWritten("Windows Registry Editor Version 5.00\r\n\r\n"
                            "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                            "\"Delay\"=dword:00000003\r\n"));
    }
}

// Running as root, permission bits refuse nothing: what is in the way is a directory or a file.
TEST_F(FileStore, WritesAreRefusedWhenSomethingIsInTheWay) {
    // In turn: a directory at the file's path, a file where its folder should be, and a FIFO,
    // which a plain open for reading would wait on until a writer came.
    const std::function<void()> obstacles[] = {
        [&] { fs::create_directories(File()); },
        [&] { WriteBytes(File().parent_path(), "a file where the folder should be"); },
        [&] {
            fs::create_directories(File().parent_path());
            ::mkfifo(File().c_str(), 0600); // must not block the reader either
        },
    };
    for (const auto& putInTheWay : obstacles) {
        // Removes the previous obstacle, whatever its kind, so the next one starts from an empty
        // folder.
        fs::remove_all(folder_.Path() / "Vexmoor");
        putInTheWay();
        SettingsStore store = Store();
        store.OpenSettingsForWriting();
        // The refusal comes from the write itself, before FinishWriting, so the error can name the
        // value.
        EXPECT_THROW(store.WriteSettingInteger("Delay", 3), AppError);
        // Loading past the obstacle gives the default of 1000 and must neither throw nor hang.
        EXPECT_EQ(Load().DelayMs, 1000);
    }
}

TEST_F(FileStore, ASavedFileKeepsItsPermissions) {
    SaveAll(Store());
    // Other rights than a new file would commonly get (0640). As a save puts a new file in the old
    // one's place, they survive only if they are copied over.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    SaveAll(Store());
    EXPECT_EQ(fs::status(File()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// These tests change the environment of the whole process, so both variables are remembered before
// each test and put back after it, even when the test fails.
class SettingsFilePath : public testing::Test {
protected:
    void SetUp() override {
        Remember("XDG_CONFIG_HOME");
        Remember("HOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            // A variable that was not set is removed again and not set to an empty text, as
            // programs may treat the two differently.
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        }
    }

private:
    void Remember(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        // The value is copied, because the pointer from getenv may no longer be valid after a
        // setenv.
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SettingsFilePath, FollowsXdgConfigHomeOrHome) {
    ::setenv("HOME", "/home/kid", 1);
    ::setenv("XDG_CONFIG_HOME", "/tmp/config", 1);
    EXPECT_EQ(DefaultSettingsFile(), "/tmp/config/Vexmoor/Trimbola.reg");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    // An empty XDG_CONFIG_HOME counts as unset and falls back to .config under HOME.
    EXPECT_EQ(DefaultSettingsFile(), "/home/kid/.config/Vexmoor/Trimbola.reg");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(DefaultSettingsFile(), "/home/kid/.config/Vexmoor/Trimbola.reg");
}

TEST_F(SettingsFilePath, TheDefaultStoreUsesIt) {
    const TempFolder config;
    ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    // Built without a path, and after the variable is set, so that it finds the temporary folder
    // and not the user's own settings.
    SettingsStore store;
    store.OpenSettingsForWriting();
    store.WriteSettingInteger("HiLevel", 33);
    store.FinishWriting();
    EXPECT_TRUE(fs::exists(config.Path() / "Vexmoor" / "Trimbola.reg"));
    Settings settings;
    // A second default store has to find the same file. Only HiLevel was written, so only HiLevel
    // is compared.
    SettingsStore().LoadSettings(settings);
    EXPECT_EQ(settings.HiLevel, 33);
}

} // namespace
