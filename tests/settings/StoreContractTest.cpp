// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/AppError.h"
#include "quiz/Vocabulary.h"
#include "settings/SettingsStore.h"
#include "tests/settings/SettingsFields.h"
#include "tests/settings/StoreBackend.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Fixes what SettingsStore makes of stored values, and what it writes, whatever backend lies
// underneath. Reading tests plant raw values, load them over the defaults and mostly compare the
// six fields as one tuple, so a side effect on another field shows too. Writing tests open the
// store, write, finish, and then look through a separate key at the kinds and sizes. Missing
// values and values of another type leave the default silently, a DWORD that is too long is
// reported, and a refused write throws.
constexpr std::uint32_t RegSz = 1;
constexpr std::uint32_t RegExpandSz = 2;
constexpr std::uint32_t RegBinary = 3;
constexpr std::uint32_t RegDword = 4;
constexpr std::uint32_t RegDwordBigEndian = 5;
constexpr std::uint32_t RegQword = 11;

// Gives the UTF-16 bytes low half first, as the registry stores text: П, 0x041F, becomes 1F 04. It
// adds no closing NUL, which lets a test plant text without one.
std::vector<std::uint8_t> Utf16Bytes(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

// The store's behaviour on whichever backend this build has: the .reg file natively, the
// Windows registry under Wine.
class StoreContract : public testing::Test {
protected:
    StoreContract()
        : backend_(
              MakeStoreBackend(testing::UnitTest::GetInstance()->current_test_info()->name())) {}

    // A new key for each store, so two stores in one test share just what the backend holds.
    SettingsStore NewStore() { return SettingsStore(backend_->MakeKey()); }

    // What the main window does at start-up: defaults, then the store.
    std::vector<ValueReadFailure> LoadInto(Settings& settings) {
        // LoadSettings leaves fields without a usable value as they were, so without this line
        // they would keep whatever the caller had.
        settings.SetStartDefaults();
        return NewStore().LoadSettings(settings);
    }
    // For tests in which nothing may be reported. Where a failure is expected, use LoadInto, which
    // hands the list back.
    Settings Load() {
        Settings settings;
        const auto failures = LoadInto(settings);
        // The message part runs only when the check fails, so front() is not reached on an empty
        // list. ASSERT_TRUE can't be used in a function that returns a value.
        EXPECT_TRUE(failures.empty()) << failures.front().Message;
        return settings;
    }

    std::unique_ptr<StoreBackend> backend_;
};

// The loaded pause is in milliseconds, so the default of one second appears as 1000.
TEST_F(StoreContract, NoKeyGivesTheDefaultsAndCreatesNothing) {
    EXPECT_EQ(Fields(Load()), SettingsTuple(1, false, 20, "", 1000, 20));
    EXPECT_FALSE(backend_->KeyExists());
}

// The low byte is taken first and compared with the table afterwards. 258 is 0x102 and gives
// language 2, while 0xFFFFFFFF gives 255, which is above the table and becomes 0.
TEST_F(StoreContract, LanguageTakesTheLowByteAndAboveTheTableBecomesNone) {
    constexpr std::uint32_t Last = LanguageCount;
    const struct {
        std::uint32_t stored;
        int language;
    } cases[] = {{0, 0},         {1, 1},        {2, 2},   {Last, LanguageCount},
                 {Last + 1, 0},  {Last + 4, 0}, {258, 2}, {0x100 + Last, LanguageCount},
                 {0xFFFFFFFF, 0}};
    for (const auto& c : cases) {
        backend_->PlantDword("Langwige", c.stored);
        EXPECT_EQ(Load().Language, c.language) << c.stored;
    }
}

// The limit applies to the field after loading, not just to a value found in the store: 9 becomes
// 0 with no key at all. LoadInto is avoided because its defaults would replace the 9 first.
TEST_F(StoreContract, LanguageAboveTheTableBecomesNoneEvenWithoutTheValue) {
    Settings settings;
    settings.Language = LanguageCount + 6;
    EXPECT_TRUE(NewStore().LoadSettings(settings).empty());
    EXPECT_EQ(settings.Language, 0);
}

// HiLevel keeps the low byte, so 300, or 0x12C, becomes 44. Delay is read as signed, limited to 0
// to 99 and then multiplied by 1000. GoodAnswer is signed without a limit. CheckPrise is on for a
// nonzero number, and 0x100 shows that its upper bytes count too.
TEST_F(StoreContract, DwordValuesAreConverted) {
    const struct {
        const char* name;
        std::uint32_t stored;
        // Wide enough to hold the expected value of the four fields without a conversion changing
        // it.
        std::int64_t expected;
    } cases[] = {
        {"HiLevel", 20, 20},
        {"HiLevel", 300, 44},
        {"HiLevel", 256, 0},
        {"HiLevel", 0xFFFFFFFF, 255},
        {"Delay", 3, 3000},
        {"Delay", 0, 0},
        {"Delay", 99, 99000},
        {"Delay", 100, 99000},
        {"Delay", 2147484, 99000}, // times 1000 overflows 32 bits
        {"Delay", 0x7FFFFFFF, 99000},
        {"Delay", 0xFFFFFFFF, 0}, // -1
        {"Delay", 0x80000000, 0},
        {"GoodAnswer", 5, 5},
        {"GoodAnswer", 0, 0},
        {"GoodAnswer", 0xFFFFFFFF, -1},
        {"GoodAnswer", 0x7FFFFFFF, 0x7FFFFFFF},
        {"CheckPrise", 0, 0},
        {"CheckPrise", 1, 1},
        {"CheckPrise", 0x100, 1},
    };
    for (const auto& c : cases) {
        // The limit has to come before the multiplication: 2147484 times 1000 is 2147484000, above
        // the 32-bit maximum of 2147483647.
        backend_->PlantDword(c.name, c.stored);
        const Settings settings = Load();
        const std::string name = c.name;
        // Values planted under other names in earlier rounds are still there, so just the field
        // under test is compared.
        const std::int64_t got = name == "HiLevel"      ? settings.HiLevel
                                 : name == "Delay"      ? settings.DelayMs
                                 : name == "GoodAnswer" ? settings.PrizeGoal
                                                        : settings.PrizeEnabled;
        EXPECT_EQ(got, c.expected) << c.name << " = " << c.stored;
    }
}

TEST_F(StoreContract, PrizeProgramIsReadFromAStringOnly) {
    backend_->PlantString("Prise", "C:\\Игры\\prize game.exe");
    EXPECT_EQ(Load().PrizeProgram, "C:\\Игры\\prize game.exe");

    // Replaces the plain string with an expandable one. The type is turned away, so the field
    // falls back to its empty default and no variable is expanded.
    backend_->PlantRaw("Prise", RegExpandSz, Utf16Bytes(u"%USERPROFILE%\\prize.exe\0"));
    EXPECT_EQ(Load().PrizeProgram, "");
}

TEST_F(StoreContract, PrizeProgramEndsAtTheFirstNul) {
    const struct {
        // A string object built with an explicit length, because a plain literal would be cut at
        // its first NUL. The first case keeps six units and reads back as "ab".
        std::u16string data;
        const char* expected;
    } cases[] = {
        {std::u16string(u"ab\0cd\0", 6), "ab"},
        {u"abc", "abc"}, // no terminating NUL at all
        {u"", ""},
    };
    for (const auto& c : cases) {
        backend_->PlantRaw("Prise", RegSz, Utf16Bytes(c.data));
        EXPECT_EQ(Load().PrizeProgram, c.expected);
    }
}

// Gives the six a type other than their own, several with contents that would be valid values.
// Load also checks that none of this is reported as a failure.
TEST_F(StoreContract, ValuesOfOtherTypesKeepTheDefaults) {
    backend_->PlantString("Langwige", "2");
    backend_->PlantRaw("CheckPrise", RegBinary, {1, 0, 0, 0});
    backend_->PlantRaw("GoodAnswer", RegQword, {5, 0, 0, 0, 0, 0, 0, 0});
    backend_->PlantDword("Prise", 7);
    backend_->PlantString("Delay", "3");
    backend_->PlantRaw("HiLevel", RegDwordBigEndian, {0, 0, 0, 30});
    EXPECT_EQ(Fields(Load()), SettingsTuple(1, false, 20, "", 1000, 20));
}

TEST_F(StoreContract, ValueNamesMatchWhateverTheirCase) {
    backend_->PlantDword("langwige", 2);
    backend_->PlantDword("HILEVEL", 33);
    const Settings settings = Load();
    EXPECT_EQ(settings.Language, 2);
    EXPECT_EQ(settings.HiLevel, 33);
}

// The missing upper bytes count as zero: 2C 01 is 300, and the low byte of that is 44. The extra
// settings differ, as a short DWORD gives them the default.
TEST_F(StoreContract, AShortDwordFillsTheLowBytes) {
    backend_->PlantRaw("HiLevel", RegDword, {0x2C, 0x01});
    EXPECT_EQ(Load().HiLevel, 44);
}

// An eight-byte DWORD cannot be read into four bytes: it is reported, keeps its default, and
// every later value is still read.
TEST_F(StoreContract, ALongDwordIsReportedAndTheRestIsRead) {
    const char* const names[] = {"Langwige", "CheckPrise", "GoodAnswer", "Delay", "HiLevel"};
    // The good values are planted anew in each round, which also repairs the one spoilt in the
    // round before.
    for (const std::string failing : names) {
        backend_->PlantDword("Langwige", 2);
        backend_->PlantDword("CheckPrise", 1);
        backend_->PlantDword("GoodAnswer", 7);
        backend_->PlantString("Prise", "prize");
        backend_->PlantDword("Delay", 4);
        backend_->PlantDword("HiLevel", 30);
        // Must come after the good values, since it replaces one of them.
        backend_->PlantRaw(failing, RegDword, {1, 0, 0, 0, 0, 0, 0, 0});

        Settings settings;
        const auto failures = LoadInto(settings);
        // Fatal, because the first entry is read right below.
        ASSERT_EQ(failures.size(), 1u) << failing;
        EXPECT_EQ(failures[0].ValueName, failing);
        EXPECT_EQ(failures[0].Message, "Failed to get data for '" + failing + "'");

        // The failing value shows its default and the others what was planted: Delay is 1000 when
        // it fails and 4000 when it doesn't. HiLevel is read last, so it proves that loading went
        // on.
        EXPECT_EQ(Fields(settings),
                  SettingsTuple(failing == "Langwige" ? 1 : 2, failing != "CheckPrise",
                                failing == "GoodAnswer" ? 20 : 7, "prize",
                                failing == "Delay" ? 1000 : 4000, failing == "HiLevel" ? 20 : 30));
    }
}

// The numbers stay within what loading leaves unaltered, such as a delay of at most 99, so they
// can be expected back as written. The texts cover quotes, backslashes, a tab, a line break and an
// emoji, which takes two UTF-16 units.
TEST_F(StoreContract, AllSixValuesSurviveARoundTrip) {
    const struct {
        int language;
        bool prize;
        std::int32_t goal;
        const char* program;
        std::int32_t delay;
        std::int32_t hiLevel;
    } cases[] = {
        {3, true, 42, "/home/дети/Мои игры/приз для Маши", 7, 35},
        {1, false, 0, "", 1, 1},
        {2, true, 99, "C:\\Program Files\\\"Prize\"\\a b.exe", 99, 40},
        {0, true, -1, "emoji 🎁 and tab\there", 0, 255},
        {1, false, std::numeric_limits<std::int32_t>::min(), "two\r\nlines", 5, 20},
    };
    for (const auto& c : cases) {
        SettingsStore store = NewStore();
        store.OpenSettingsForWriting();
        store.WriteSettingInteger("Langwige", c.language);
        store.WriteSettingFlag("CheckPrise", c.prize);
        store.WriteSettingInteger("GoodAnswer", c.goal);
        store.WriteSettingText("Prise", c.program);
        store.WriteSettingInteger("Delay", c.delay);
        store.WriteSettingInteger("HiLevel", c.hiLevel);
        // The store is still alive during the Load below, so the values must be readable after
        // this call and not just after its destruction.
        store.FinishWriting();

        EXPECT_EQ(Fields(Load()),
                  SettingsTuple(c.language, c.prize, c.goal, c.program, c.delay * 1000, c.hiLevel));
    }
}

// The types and sizes the registry itself would hold: a REG_SZ counts its UTF-16 NUL.
TEST_F(StoreContract, WritesStoreExactTypesAndSizes) {
    SettingsStore store = NewStore();
    store.OpenSettingsForWriting();
    store.WriteSettingFlag("CheckPrise", true);
    store.WriteSettingText("Prise", "Приз");
    // The store also writes names outside the six.
    store.WriteSettingText("Empty", "");
    store.FinishWriting();
    EXPECT_TRUE(backend_->KeyExists());

    const auto key = backend_->MakeKey();
    ASSERT_TRUE(key->Open(false));
    EXPECT_EQ(key->Query("CheckPrise").Kind, ValueKind::Dword);
    EXPECT_EQ(key->Query("CheckPrise").DataSize, 4u);
    EXPECT_EQ(key->Query("Prise").Kind, ValueKind::String);
    // Four letters and the NUL make five units of two bytes. Counting UTF-8 bytes would give a
    // different number.
    EXPECT_EQ(key->Query("Prise").DataSize, 10u);
    EXPECT_EQ(key->Query("Empty").DataSize, 2u);
    // Asking for a missing name is an ordinary answer and not an error.
    EXPECT_EQ(key->Query("Missing").Kind, ValueKind::Absent);
    EXPECT_EQ(key->ReadDword("CheckPrise"), 1u);
}

TEST_F(StoreContract, KeyTellsTheKindsApart) {
    backend_->PlantString("s", "x");
    backend_->PlantRaw("e", RegExpandSz, Utf16Bytes(u"%x%\0"));
    backend_->PlantDword("d", 1);
    backend_->PlantRaw("long", RegDword, {1, 0, 0, 0, 0, 0, 0, 0});
    backend_->PlantRaw("b", RegBinary, {1, 2, 3});
    backend_->PlantRaw("q", RegQword, {1, 0, 0, 0, 0, 0, 0, 0});

    const auto key = backend_->MakeKey();
    ASSERT_TRUE(key->Open(false));
    EXPECT_EQ(key->Query("s").Kind, ValueKind::String);
    EXPECT_EQ(key->Query("e").Kind, ValueKind::ExpandString);
    EXPECT_EQ(key->Query("d").Kind, ValueKind::Dword);
    // The kind follows the stored type alone, so an eight-byte DWORD is still a Dword. DataSize
    // tells it apart, and ReadDword gives no value for it.
    EXPECT_EQ(key->Query("long").Kind, ValueKind::Dword);
    EXPECT_EQ(key->Query("long").DataSize, 8u);
    EXPECT_EQ(key->Query("b").Kind, ValueKind::Binary);
    EXPECT_EQ(key->Query("b").DataSize, 3u);
    EXPECT_EQ(key->Query("q").Kind, ValueKind::Other);
    EXPECT_EQ(key->ReadDword("long"), std::nullopt);
    // The key hands out expandable text as stored, with the percent signs. Ignoring this kind for
    // the prize program is therefore up to the store above it.
    EXPECT_EQ(key->ReadString("e"), "%x%");
}

// The order matters: the first open must find nothing, the second creates the key, and the third
// shows through another key object that it lasted.
TEST_F(StoreContract, OpeningWithoutCreatingFindsNoKey) {
    EXPECT_FALSE(backend_->MakeKey()->Open(false));
    EXPECT_TRUE(backend_->MakeKey()->Open(true));
    EXPECT_TRUE(backend_->MakeKey()->Open(false));
}

TEST_F(StoreContract, ARefusedWriteRaisesTheStoreError) {
    SettingsStore store = NewStore();
    store.OpenSettingsForWriting();
    // Comes after the store was opened, so the refusal meets the writes themselves and not the
    // opening.
    backend_->RefuseWrites();
    // Turns the outcome into text, so a write that wrongly succeeds shows up as "no error" in the
    // comparison. Exceptions other than AppError pass through and fail the test.
    const auto message = [](auto write) {
        try {
            write();
        } catch (const AppError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { store.WriteSettingInteger("Langwige", 2); }),
              "Failed to set data for 'Langwige'");
    // The same store is used again after a failed write and must name the new value in its
    // message, not the earlier one.
    EXPECT_EQ(message([&] { store.WriteSettingFlag("CheckPrise", true); }),
              "Failed to set data for 'CheckPrise'");
    EXPECT_EQ(message([&] { store.WriteSettingText("Prise", "x"); }),
              "Failed to set data for 'Prise'");
}

// A caller stopped half-way by a failure of its own never finishes: what it wrote before is
// saved all the same, and nothing after it.
TEST_F(StoreContract, ValuesWrittenBeforeAnAbandonedSaveAreKept) {
    backend_->PlantDword("Delay", 9);
    {
        // Leaving this block destroys the store without FinishWriting, as an exception in the
        // caller would.
        SettingsStore store = NewStore();
        store.OpenSettingsForWriting();
        store.WriteSettingInteger("Langwige", 3);
        store.WriteSettingFlag("CheckPrise", true);
    }
    // The planted delay of 9 is still there, as 9000 ms, so opening for writing doesn't clear the
    // key.
    EXPECT_EQ(Fields(Load()), SettingsTuple(3, true, 20, "", 9000, 20));
}

// OpenSettingsForWriting has to come first. A write without it throws and must not create the key
// on the way.
TEST_F(StoreContract, WritingWithoutOpeningFails) {
    SettingsStore store = NewStore();
    EXPECT_THROW(store.WriteSettingInteger("Delay", 3), AppError);
    EXPECT_FALSE(backend_->KeyExists());
}

} // namespace
