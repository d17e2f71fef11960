// SPDX-License-Identifier: GPL-3.0-or-later
// The values beside the dialog's six: read after them and on their own, defaulting silently;
// the six are written and read exactly as before, with the extras in the key or not.
#include "settings/ExtraSettings.h"
#include "settings/RegistryValue.h"
#include "tests/settings/SavedValues.h"
#include "tests/settings/SettingsFields.h"
#include "tests/settings/StoreBackend.h"

#include <gtest/gtest.h>

namespace {

// Checks the values that share a key with the dialog's six: the player, journal, repeat, speech,
// class folder and quick limit. Tests plant values through a StoreBackend, or save them, and read
// them back through a newly made key, so the result comes from the store and not from an object
// that remembers it. Saves of the different groups are interleaved to show that none of them wipes
// out another's values. Values of a wrong type or size must give the default without a complaint.
constexpr std::uint32_t RegQword = 11;

// The backend is named after the running test, which keeps the tests' stores apart. GoogleTest
// builds the fixture while its test is current, so the name is already known in the constructor.
class ExtraSettingsTest : public testing::Test {
protected:
    ExtraSettingsTest()
        : backend_(
              MakeStoreBackend(testing::UnitTest::GetInstance()->current_test_info()->name())) {}

    // The key lives just for this call, so a second Load in the same test sees what was planted or
    // saved in between.
    ExtraSettings Load() { return LoadExtraSettings(*backend_->MakeKey()); }

    std::unique_ptr<StoreBackend> backend_;
};

} // namespace

TEST_F(ExtraSettingsTest, MissingValuesAndAMissingKeyGiveTheDefaults) {
    ExtraSettings settings = Load();
    EXPECT_EQ(settings.Player, "");
    EXPECT_TRUE(settings.JournalOn);
    EXPECT_EQ(settings.Repeat, 0U);
    EXPECT_EQ(settings.Speak, 0U);
    EXPECT_EQ(settings.SpeakRate, 0U);
    // Reading must not create the key as a side effect.
    EXPECT_FALSE(backend_->KeyExists());

    // Now the key exists but holds one of the six and no extras, which has to look the same as no
    // key.
    backend_->PlantDword("Langwige", 2);
    settings = Load();
    EXPECT_EQ(settings.Player, "");
    EXPECT_TRUE(settings.JournalOn);
    EXPECT_EQ(settings.Repeat, 0U);
}

// The planted values differ from the defaults, so a value that was not read can't pass for one
// that was.
TEST_F(ExtraSettingsTest, PlantedValuesAreRead) {
    backend_->PlantString("Player", "Маша Петрова");
    backend_->PlantDword("Journal", 0);
    backend_->PlantDword("Repeat", 1);
    backend_->PlantDword("Speak", 1);
    backend_->PlantDword("SpeakRate", 2);
    const ExtraSettings settings = Load();
    EXPECT_EQ(settings.Player, "Маша Петрова");
    EXPECT_FALSE(settings.JournalOn);
    EXPECT_EQ(settings.Repeat, 1U);
    EXPECT_EQ(settings.Speak, 1U);
    EXPECT_EQ(settings.SpeakRate, 2U);

    // Zero alone turns the journal off; 7 counts as on.
    backend_->PlantDword("Journal", 7);
    EXPECT_TRUE(Load().JournalOn) << "any other number keeps it on";
}

// The planted bytes would mostly give something other than the default if they were accepted: a
// zero would turn the journal off, a one would turn repeat on. Sizes are tried on both sides of
// four bytes, and even a two-byte DWORD is refused here.
TEST_F(ExtraSettingsTest, OtherKindsAndSizesGiveTheDefaultsSilently) {
    const struct {
        const char* Name;
        std::uint32_t Type;
        std::vector<std::uint8_t> Data;
    } cases[] = {
        {"Player", RegTypeExpandString, {'A', 0, 0, 0}},
        {"Player", RegTypeDword, {1, 0, 0, 0}},
        {"Player", RegTypeBinary, {'A', 0, 0, 0}},
        {"Journal", RegTypeString, {'0', 0, 0, 0}},
        {"Journal", RegTypeDword, {0, 0}},
        {"Journal", RegTypeDword, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"Journal", RegQword, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"Journal", RegTypeBinary, {0, 0, 0, 0}},
        {"Repeat", RegTypeDword, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"Repeat", RegTypeDword, {1}},
        {"Repeat", RegTypeString, {'1', 0, 0, 0}},
        {"Speak", RegTypeDword, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"Speak", RegTypeDword, {1, 0}},
        {"Speak", RegTypeString, {'1', 0, 0, 0}},
        {"Speak", RegTypeBinary, {1, 0, 0, 0}},
        {"SpeakRate", RegTypeDword, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"SpeakRate", RegTypeDword, {2, 0}},
        {"SpeakRate", RegTypeString, {'1', 0, 0, 0}},
        {"SpeakRate", RegTypeBinary, {2, 0, 0, 0}},
        {"ClassFolder", RegTypeExpandString, {'C', 0, 0, 0}},
        {"ClassFolder", RegTypeDword, {1, 0, 0, 0}},
    };
    // Nothing is removed between rounds, so later rounds also load the bad values planted under
    // other names.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " of type " + std::to_string(c.Type) + ", " +
                     std::to_string(c.Data.size()) + " bytes");
        backend_->PlantRaw(c.Name, c.Type, c.Data);
        const ExtraSettings settings = Load();
        EXPECT_EQ(settings.Player, "");
        EXPECT_TRUE(settings.JournalOn);
        EXPECT_EQ(settings.Repeat, 0U);
        EXPECT_EQ(settings.Speak, 0U);
        EXPECT_EQ(settings.SpeakRate, 0U);
        EXPECT_EQ(settings.ClassFolder, "");
    }
}

TEST_F(ExtraSettingsTest, TheSixReadAsBeforeBesideTheExtras) {
    // An eight-byte DWORD under one of the six names would be reported as a failure. Under an
    // extra's name it must leave the list of failures empty.
    backend_->PlantRaw("Journal", RegTypeDword, {0, 0, 0, 0, 0, 0, 0, 0});
    backend_->PlantString("Player", "Лена");
    backend_->PlantDword("Langwige", 3);
    Settings settings;
    // Loading leaves a field alone when its value is missing, so the defaults have to be set first
    // for the comparison below.
    settings.SetStartDefaults();
    EXPECT_TRUE(SettingsStore(backend_->MakeKey()).LoadSettings(settings).empty());
    EXPECT_EQ(Fields(settings), SettingsTuple(3, false, 20, "", 1000, 20));
}

// The order is the point: the extras are saved, the dialog saves over them, the extras are read,
// then they are saved again and the six are read.
TEST_F(ExtraSettingsTest, TheDialogsSaveKeepsTheExtrasAndTheirSaveKeepsTheSix) {
    ASSERT_TRUE(
        SaveExtraSettings(*backend_->MakeKey(), {"Дима", false, 1, 1, R"(\\школа\класс 3"А")", 1}));
    SettingsStore store(backend_->MakeKey());
    SaveAsTheDialogDoes(store, FirstSet);
    ExtraSettings extras = Load();
    EXPECT_EQ(extras.Player, "Дима");
    EXPECT_FALSE(extras.JournalOn);
    EXPECT_EQ(extras.Repeat, 1U);
    EXPECT_EQ(extras.Speak, 1U);
    EXPECT_EQ(extras.SpeakRate, 1U);
    // Backslashes, a quotation mark and Cyrillic letters have to come back unchanged, although a
    // .reg file must escape the first two.
    EXPECT_EQ(extras.ClassFolder, R"(\\школа\класс 3"А")");

    // Saves the default values, leaving the rate out of the list, so that it takes its own default
    // of 0.
    ASSERT_TRUE(SaveExtraSettings(*backend_->MakeKey(), {"", true, 0, 0, ""}));
    Settings settings;
    settings.SetStartDefaults();
    EXPECT_TRUE(SettingsStore(backend_->MakeKey()).LoadSettings(settings).empty());
    // The dialog saves the pause in seconds and loading gives milliseconds: 2 becomes 2000.
    EXPECT_EQ(Fields(settings),
              SettingsTuple(FirstSet.Language, FirstSet.PrizeEnabled, FirstSet.PrizeGoal,
                            FirstSet.PrizeProgram, FirstSet.DelaySeconds * 1000, FirstSet.HiLevel));
    extras = Load();
    EXPECT_EQ(extras.Player, "");
    EXPECT_TRUE(extras.JournalOn);
    EXPECT_EQ(extras.Speak, 0U);
    EXPECT_EQ(extras.SpeakRate, 0U);
    EXPECT_EQ(extras.ClassFolder, ""); // off

    // Exactly the kinds and sizes the registry would hold.
    const auto key = backend_->MakeKey();
    // Opens without creating, so this also shows that the saves left a key behind.
    ASSERT_TRUE(key->Open(false));
    EXPECT_EQ(key->Query("Player").Kind, ValueKind::String);
    // An empty player is stored as an empty string, not removed: its two bytes are the closing
    // UTF-16 NUL.
    EXPECT_EQ(key->Query("Player").DataSize, 2U);
    EXPECT_EQ(key->Query("Journal").Kind, ValueKind::Dword);
    EXPECT_EQ(key->Query("Journal").DataSize, 4U);
    EXPECT_EQ(key->Query("Repeat").DataSize, 4U);
    EXPECT_EQ(key->Query("Speak").Kind, ValueKind::Dword);
    EXPECT_EQ(key->Query("Speak").DataSize, 4U);
    EXPECT_EQ(key->Query("SpeakRate").Kind, ValueKind::Dword);
    EXPECT_EQ(key->Query("SpeakRate").DataSize, 4U);
    EXPECT_EQ(key->Query("ClassFolder").Kind, ValueKind::String);
}

// A rate this version does not know is read as it is, so that saving the others keeps it; the
// voice speaks it at the normal rate.
TEST_F(ExtraSettingsTest, AnUnknownRateIsKeptThroughEitherSave) {
    // 7 is outside the rates 0 to 2 used elsewhere in these tests.
    backend_->PlantDword("SpeakRate", 7);
    SettingsStore store(backend_->MakeKey());
    SaveAsTheDialogDoes(store, FirstSet);
    ExtraSettings extras = Load();
    EXPECT_EQ(extras.SpeakRate, 7U);
    // Changes one field and saves the whole record, so the rate survives only if loading passed on
    // the 7 instead of replacing it.
    extras.Speak = 1;
    ASSERT_TRUE(SaveExtraSettings(*backend_->MakeKey(), extras));
    EXPECT_EQ(Load().SpeakRate, 7U);
}

TEST_F(ExtraSettingsTest, ARefusedSaveSaysSo) {
#ifdef _WIN32
    GTEST_SKIP() << "the registry refuses writes only through a key opened before its deletion, "
                    "and the save opens its own";
#endif
    // Makes the key exist before writes are refused, so the failure comes from the write and not
    // from a missing key.
    backend_->PlantDword("Langwige", 1);
    backend_->RefuseWrites();
    // The refusal comes back as false. SettingsStore reports the same condition by throwing
    // AppError.
    EXPECT_FALSE(SaveExtraSettings(*backend_->MakeKey(), {"X", false, 1, 0, ""}));
}

// The limit runs from 1 to 30 seconds, with 6 standing in for whatever can't be used.
TEST_F(ExtraSettingsTest, TheQuickLimitKeptOnItsOwnBesideTheSix) {
    EXPECT_EQ(LoadQuickSeconds(*backend_->MakeKey()), 6U);
    const struct {
        std::uint32_t Type;
        std::vector<std::uint8_t> Data;
        std::uint32_t Read;
    } planted[] = {
        {RegTypeDword, {1, 0, 0, 0}, 1},
        {RegTypeDword, {30, 0, 0, 0}, 30},
        {RegTypeDword, {0, 0, 0, 0}, 6},
        {RegTypeDword, {31, 0, 0, 0}, 6},
        {RegTypeDword, {12, 0}, 6},
        {RegTypeString, {'3', 0, 0, 0}, 6},
        {RegQword, {3, 0, 0, 0, 0, 0, 0, 0}, 6},
    };
    // 0 and 31 lie just outside the range and become 6, not the nearest limit. The 12 would be in
    // range, but its two bytes are not a full DWORD. The message prints Data[0], so a new row
    // needs at least one byte.
    for (const auto& c : planted) {
        backend_->PlantRaw("QuickSeconds", c.Type, c.Data);
        EXPECT_EQ(LoadQuickSeconds(*backend_->MakeKey()), c.Read) << c.Type << " " << c.Data[0];
    }

    // Saving is as strict as loading: a number out of range is refused, not adjusted.
    EXPECT_FALSE(SaveQuickSeconds(*backend_->MakeKey(), 0));
    EXPECT_FALSE(SaveQuickSeconds(*backend_->MakeKey(), 31));
    ASSERT_TRUE(SaveQuickSeconds(*backend_->MakeKey(), 3));
    // After the 3 is saved, both other kinds of save run, and neither may remove or reset it.
    SettingsStore store(backend_->MakeKey());
    SaveAsTheDialogDoes(store, FirstSet);
    ASSERT_TRUE(SaveExtraSettings(*backend_->MakeKey(), {"Дима", false, 1, 1, ""}));
    EXPECT_EQ(LoadQuickSeconds(*backend_->MakeKey()), 3U);
    const auto key = backend_->MakeKey();
    ASSERT_TRUE(key->Open(false));
    EXPECT_EQ(key->Query("QuickSeconds").Kind, ValueKind::Dword);
    EXPECT_EQ(key->Query("QuickSeconds").DataSize, 4U);
}
