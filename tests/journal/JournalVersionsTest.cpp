// SPDX-License-Identifier: GPL-3.0-or-later
// Every schema version, as its trainer wrote it, opened by each kind of access: readers take it
// as it stands, the trainer migrates it once.
#include "journal/Journal.h"
#include "journal/Utf8Path.h"
#include "tests/journal/JournalFiles.h"
#include "tests/journal/VersionOneJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes the same two runs and six answers as a version 1 and as a version 2 journal, opens each
// with every kind of access, and compares what is read with Expected. Records are turned into
// lines of text by Described, so a mismatch shows as readable fields. Readers must leave the
// file's bytes alone, while Record must bring the schema to the known version without changing the
// records. The identity tests then follow the id of a journal through reopening and copying.
constexpr const char* Computer = "класс-3б";

struct Played {
    std::vector<AnswerRecord> Answers; // as they are read back, in order of time
    std::vector<RunRecord> Runs;
    std::optional<std::string> Identity;
};

AnswerRecord Answered(std::int64_t run, const std::string& player, Moment time, int first,
                      int second, bool addition, std::string typed, std::int64_t thinkMs,
                      JournalOutcome outcome, int wrongBefore) {
    AnswerRecord answer;
    answer.Run = run;
    answer.Time = time;
    answer.Player = player;
    // Must agree with Starts, where run 1 has language 3 and run 2 has language 1.
    answer.Language = run == 1 ? 3 : 1;
    answer.Asked.FirstOperand = first;
    answer.Asked.SecondMagnitude = second;
    answer.Asked.Addition = addition;
    answer.Typed = std::move(typed);
    answer.ThinkMs = thinkMs;
    answer.Outcome = outcome;
    answer.WrongBefore = wrongBefore;
    return answer;
}

// Two players, each outcome, offsets east and west, a killed run that ends at its last answer.
std::vector<AnswerRecord> Answers() {
    // Keep the rows in rising time: Expected numbers them by their place and takes the last one as
    // the end of run 2.
    return {
        Answered(1, "Маша", {1766570400000, 10800}, 7, 5, true, "ДВЕНАДЦАТЬ", 4321,
                 JournalOutcome::Correct, 0),
        Answered(1, "Маша", {1766570405000, 10800}, 19, 13, false, "7", 1200,
                 JournalOutcome::TryAgain, 0),
        Answered(2, "Vova", {1766570406000, -18000}, 0, 0, true, "zero", 90,
                 JournalOutcome::Correct, 0),
        Answered(1, "Маша", {1766570409000, 10800}, 19, 13, false, "6", 800, JournalOutcome::Reveal,
                 1),
        Answered(2, "Vova", {1766570410000, -18000}, 19, 9, false, "???", 60000,
                 JournalOutcome::NotUnderstood, 0),
        Answered(2, "Vova", {1766570411000, -18000}, 19, 9, false, "ten", 300,
                 JournalOutcome::Correct, 1),
    };
}

// The order gives the run ids: the first start becomes run 1 and the second run 2, the numbers
// used in Answers().
const RunStart Starts[] = {{{1766570399000, 10800}, "Маша", 3, Computer},
                           {{1766570401000, -18000}, "Vova", 1, Computer}};
// Lies 90 seconds after the last answer of run 1, so an end that was recorded cannot be mistaken
// for one worked out from the answers.
const Moment FirstRunEnd{1766570499000, 10800};

// What every reader must find, with the fields a version does not have at their defaults.
Played Expected(int version) {
    Played played;
    played.Answers = Answers();
    // Version 1 does not store the computer, so its records read back with an empty one, even
    // after a migration.
    const std::string computer = version >= 2 ? Computer : "";
    for (std::size_t i = 0; i < played.Answers.size(); ++i) {
        // Ids count from 1 in the order of recording, which gives 1 to 6 here.
        played.Answers[i].Id = static_cast<std::int64_t>(i + 1);
        played.Answers[i].Computer = computer;
    }
    // Run 1 has its recorded end. Run 2 was never ended, so its end is the time of its last
    // answer, ending in 411000, with that answer's offset.
    played.Runs = {{1, Starts[0].Start, FirstRunEnd, "Маша", computer},
                   {2, Starts[1].Start, played.Answers.back().Time, "Vova", computer}};
    return played;
}

void MakeVersionOne(const std::string& path) {
    VersionOneJournal journal(path);
    for (const RunStart& start : Starts) {
        journal.StartRun(start);
    }
    for (const AnswerRecord& answer : Answers()) {
        journal.RecordAnswer(answer);
    }
    // Run 2 is left without an end on purpose, as a killed trainer would leave it.
    journal.EndRun(1, FirstRunEnd);
}

// A journal as the second step left it: written by this trainer, and the later steps taken
// back.
std::optional<std::string> MakeVersionTwo(const std::string& path) {
    std::optional<std::string> identity;
    {
        // The block closes the journal before the schema is changed by hand, so the raw connection
        // works on a finished file.
        const auto journal = Journal::Open(path, JournalAccess::Record);
        for (const RunStart& start : Starts) {
            journal->StartRun(start);
        }
        journal->RecordAnswers(Answers());
        journal->EndRun(1, FirstRunEnd);
        // Read while the journal is open and handed to the caller, who checks that neither a
        // migration nor a copy changes it.
        identity = journal->Identity();
    }
    // A step added to the schema later has to be taken back here as well, or the file would say
    // version 2 and hold what that version did not have.
    RawDatabase(path).Execute("DROP TABLE applied_removals; PRAGMA user_version = 2");
    return identity;
}

std::string Described(const AnswerRecord& a) {
    std::ostringstream out;
    // The brackets around the computer make an empty one visible, so version 1 records end in
    // "[]".
    out << a.Id << ' ' << a.Run << ' ' << a.Time.UtcMs << ' ' << a.Time.OffsetSeconds << ' '
        << a.Player << ' ' << int(a.Language) << ' ' << a.Asked.FirstOperand << ' '
        << a.Asked.SecondMagnitude << ' ' << a.Asked.Addition << ' ' << a.Typed << ' ' << a.ThinkMs
        << ' ' << int(a.Outcome) << ' ' << a.WrongBefore << " [" << a.Computer << ']';
    return out.str();
}

std::string Described(const RunRecord& r) {
    std::ostringstream out;
    out << r.Id << ' ' << r.Start.UtcMs << ' ' << r.Start.OffsetSeconds << ' ' << r.End.UtcMs << ' '
        << r.End.OffsetSeconds << ' ' << r.Player << " [" << r.Computer << ']';
    return out.str();
}

// Calls the overload for the record's type. Both overloads have to stand above the template, where
// the ordinary lookup of the name can find them.
template <typename Record> std::vector<std::string> Described(const std::vector<Record>& records) {
    std::vector<std::string> lines;
    for (const Record& record : records) {
        lines.push_back(Described(record));
    }
    return lines;
}

bool IsIdentity(const std::string& id) {
    // 32 lowercase hexadecimal digits, that is 128 bits; an empty text fails on the size and
    // capital letters on the second check.
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

struct VersionCase {
    int Version;
    JournalAccess Access;
    const char* Name;
};

class JournalVersions : public testing::TestWithParam<VersionCase> {};

TEST_P(JournalVersions, ReadAsItStandsOrMigratedOnce) {
    const VersionCase& c = GetParam();
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    // Stays empty for version 1, which has no identity to compare with.
    std::optional<std::string> made;
    if (c.Version == 1) {
        MakeVersionOne(path);
    } else {
        made = MakeVersionTwo(path);
        ASSERT_TRUE(made && IsIdentity(*made));
    }
    // Bytes and names are taken before the journal is opened, so whatever a reader changes or adds
    // shows against them.
    const std::string before = ReadBytes(path);
    const std::vector<std::string> names = folder.Names();
    const bool records = c.Access == JournalAccess::Record;

    std::optional<std::string> identity;
    {
        // The block closes the journal before the file's bytes are compared or a raw connection
        // looks into it.
        const auto journal = Journal::Open(path, c.Access);
        ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
        // A reader reports the version found in the file; only Record raises it.
        EXPECT_EQ(journal->SchemaVersion(), records ? Journal::KnownSchemaVersion() : c.Version);
        const Played expected = Expected(c.Version);
        EXPECT_EQ(Described(journal->Answers({})), Described(expected.Answers));
        EXPECT_EQ(Described(journal->Runs({})), Described(expected.Runs));
        // Sorted by name, not by first run: in UTF-8 the Latin "V" comes before the Cyrillic "М",
        // although run 1 is Маша's.
        EXPECT_EQ(journal->Players(), (std::vector<std::string>{"Vova", "Маша"}));
        EXPECT_EQ(journal->LastAnswerId(), 6);
        identity = journal->Identity();
        EXPECT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    }
    if (c.Version >= 2) {
        EXPECT_EQ(identity, made); // kept, never made anew
    } else if (records) {
        // The migration has to give a version 1 journal an identity, which the second opening
        // below must find again.
        ASSERT_TRUE(identity && IsIdentity(*identity));
    } else {
        EXPECT_EQ(identity, std::nullopt); // none, and none invented
    }

    if (!records) {
        EXPECT_EQ(ReadBytes(path), before);
        // Asked of Immutable alone, because a Read connection may leave a log and its index beside
        // the file.
        if (c.Access == JournalAccess::Immutable) {
            EXPECT_EQ(folder.Names(), names); // nothing made beside a copy
        }
        return;
    }
    {
        RawDatabase raw(path);
        EXPECT_EQ(raw.Number("PRAGMA user_version"), Journal::KnownSchemaVersion());
        EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
        // Exactly one row: a second one would leave it open which identity is the journal's.
        EXPECT_EQ(raw.Number("SELECT count(*) FROM identity"), 1);
        // Looks into the stored text of the CREATE statement, so the columns must be written
        // exactly as "(utc_ms, id)" in the schema.
        EXPECT_EQ(raw.Number("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                             "tbl_name = 'answers' AND sql LIKE '%(utc_ms, id)%'"),
                  1);
    }
    // Migrated once: opening it again changes nothing of what the migration made.
    const auto again = Journal::Open(path, JournalAccess::Record);
    ASSERT_EQ(again->State(), JournalState::Ready) << again->Message();
    EXPECT_EQ(again->Identity(), identity);
    // Still compared with the old version's expectation: the migration adds a place for the
    // computer but cannot know its name.
    EXPECT_EQ(Described(again->Answers({})), Described(Expected(c.Version).Answers));
    // A run recorded after the migration carries its computer; the older ones keep none.
    const auto run = again->StartRun({{1766580000000, 10800}, "Маша", 3, "другой"});
    ASSERT_TRUE(run);
    const std::vector<RunRecord> runs = again->Runs({});
    ASSERT_EQ(runs.size(), 3U);
    // The new run starts later than the other two, so it is the third and run 1 remains at the
    // front.
    EXPECT_EQ(runs[0].Computer, c.Version >= 2 ? Computer : "");
    EXPECT_EQ(runs[2].Computer, "другой");
}

// Two versions with three kinds of access each; the names become the ends of the test names and
// must differ.
const VersionCase VersionCases[] = {
    {1, JournalAccess::Record, "OneRecord"},       {1, JournalAccess::Read, "OneRead"},
    {1, JournalAccess::Immutable, "OneImmutable"}, {2, JournalAccess::Record, "TwoRecord"},
    {2, JournalAccess::Read, "TwoRead"},           {2, JournalAccess::Immutable, "TwoImmutable"},
};
INSTANTIATE_TEST_SUITE_P(Versions, JournalVersions, testing::ValuesIn(VersionCases),
                         [](const testing::TestParamInfo<VersionCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(JournalIdentity, StableOnReopeningAndKeptByCopies) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    const std::optional<std::string> made = MakeVersionTwo(path);
    ASSERT_TRUE(made && IsIdentity(*made));
    // Record comes first and migrates the file, which is why the copies made below already have
    // the known version.
    for (const JournalAccess access :
         {JournalAccess::Record, JournalAccess::Read, JournalAccess::Immutable}) {
        EXPECT_EQ(Journal::Open(path, access)->Identity(), made);
    }
    const std::string copied = folder.File("copy.sqlite3");
    // Each journal opened in the loop is closed again by now, so the file can be copied without a
    // log.
    std::filesystem::copy_file(PathFromUtf8(path), PathFromUtf8(copied));
    const std::string vacuumed = folder.File("snapshot.sqlite3");
    // VACUUM INTO writes a new database from the content instead of copying bytes; the identity
    // survives because it is stored as data in the journal.
    RawDatabase(path).Execute("VACUUM INTO '" + vacuumed + "'");
    for (const std::string& copy : {copied, vacuumed}) {
        const auto journal = Journal::Open(copy, JournalAccess::Immutable);
        ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
        EXPECT_EQ(journal->SchemaVersion(), Journal::KnownSchemaVersion());
        EXPECT_EQ(journal->Identity(), made) << copy;
        EXPECT_EQ(journal->Answers({}).size(), Answers().size());
    }
}

TEST(JournalIdentity, TwoNewJournalsHaveTwo) {
    const TempFolder folder;
    const auto first = Journal::Open(folder.File("a.sqlite3"), JournalAccess::Record);
    const auto second = Journal::Open(folder.File("b.sqlite3"), JournalAccess::Record);
    const std::optional<std::string> a = first->Identity();
    const std::optional<std::string> b = second->Identity();
    ASSERT_TRUE(a && IsIdentity(*a));
    ASSERT_TRUE(b && IsIdentity(*b));
    // The identity must differ between journals made one after the other in the same folder, so
    // neither place nor program can be its sole source.
    EXPECT_NE(*a, *b);
}

TEST(JournalIdentity, NoneWhileNotOpen) {
    const TempFolder folder;
    // Read does not create the absent file, and asking a journal that is not open for its identity
    // gives nothing.
    EXPECT_EQ(Journal::Open(folder.File("none.sqlite3"), JournalAccess::Read)->Identity(),
              std::nullopt);
}

} // namespace
