// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/JournalRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// One answer as the class view keeps it: small and without strings of its own, since a class
// folder holds millions of them. Its player is its run's; the numbers index the tables of
// ClassData.
struct ClassAnswer {
    std::int64_t UtcMs = 0;
    std::int32_t OffsetSeconds = 0;
    std::uint32_t ThinkMs = 0;
    std::uint32_t Run = 0;
    std::uint32_t Typed = 0;
    LanguageId Language = 0;
    std::uint8_t FirstOperand = 0;
    std::uint8_t SecondMagnitude = 0;
    bool Addition = false;
    JournalOutcome Outcome = JournalOutcome::NotUnderstood;
    std::uint8_t WrongBefore = 0;
};

struct ClassRun {
    Moment Start;
    Moment End;
    std::uint32_t Player = 0;
    std::uint32_t Computer = 0;
    std::uint32_t Identity = 0; // files of one identity are copies of one journal
};

// Why a file of the folder is not shown, or shown with a caveat.
enum class ClassFileProblem {
    Stale,       // its newest entry is more than StaleDays older than the folder's newest
    Damaged,     // a journal that cannot be read
    Newer,       // written by a newer program
    NoJournal,   // not a journal at all
    Unreadable,  // the file cannot be opened
    LogBeside,   // copied with its log, which could not be copied: what only the log holds is lost
    LacksLog,    // copied without its log while its tables were only there: nothing to show
    TooSlow,     // its reading took longer than ClassReadLimits::Budget: stopped
    TooLarge,    // a value longer than LongestValueBytes, or more than memory allows
    LogTooLarge, // its log is larger than ClassReadLimits::LargestLogBytes or the free space of
                 // the temporary folder: read without it
    NotRegular,  // a folder, a pipe or a device under a journal's name
    Link,        // a link: a class folder's file is never followed elsewhere
    RowsSkipped, // shown, without Count rows that hold what the trainer never writes
};

struct ClassProblem {
    ClassFileProblem Kind = ClassFileProblem::Damaged;
    std::string FileName;
    std::string Computer; // from the file's name
    std::int64_t NewestUtcMs = 0;
    std::int64_t Count = 0; // the rows skipped
};

// Whether the file's answers are shown despite the problem.
constexpr bool ShownDespite(ClassFileProblem kind) {
    return kind == ClassFileProblem::Stale || kind == ClassFileProblem::LogBeside ||
           kind == ClassFileProblem::LogTooLarge || kind == ClassFileProblem::RowsSkipped;
}

// A request to remove a child in the whole class, as the class view honours it: the child's
// answers before the moment are left out, and how many computers have applied it is told.
struct ClassRemoval {
    std::string Request; // the request file's name
    std::string Player;
    std::int64_t BeforeUtcMs = 0;
    int AppliedOn = 0; // the journals whose record of applied requests names it
    int Computers = 0; // the journals shown
};

// Every answer and run of the folder's journals, players merged by name and copies of one
// journal merged into one.
struct ClassData {
    std::vector<std::string> Players; // in byte order; the window sorts them for people
    std::vector<std::string> Computers;
    std::vector<std::string> Texts; // what was typed
    std::vector<ClassRun> Runs;     // by player, then start
    // The runs of player i: [begin, end) of Runs.
    struct Range {
        std::size_t Begin = 0;
        std::size_t End = 0;
    };
    std::vector<Range> PlayerRuns;
    // The answers of player i, in order of time.
    std::vector<std::vector<ClassAnswer>> PlayerAnswers;
    std::vector<ClassProblem> Problems; // in the folder's order
    std::vector<std::string> Files;     // the paths read, in the folder's order
    int JournalsShown = 0;     // each journal once, however many copies of it the folder holds
    int CopiesCountedOnce = 0; // the files shown beside the first copy of their journal
    std::vector<ClassRemoval> Removals; // in the order of their names
};

static_assert(sizeof(ClassAnswer) <= 32, "a class holds millions of answers");

// The answer with its strings, as the journal gives it (Id stays 0).
AnswerRecord ToRecord(const ClassData& data, const ClassAnswer& answer);
// The same into a record whose strings keep their room: for millions of rows, one at a time.
void FillRecord(const ClassData& data, const ClassAnswer& answer, AnswerRecord& record);
RunRecord ToRecord(const ClassData& data, const ClassRun& run);
