// SPDX-License-Identifier: GPL-3.0-or-later
// A class folder's removal requests in the class view: what they cover is left out even of
// snapshots their trainers have not yet written anew, and how far each has come is counted.
#include "Answers.h"
#include "ClassFolderFixture.h"
#include "diary/export/ClassProblems.h"
#include "platform/RemovalRequests.h"

#include <QDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Builds class folders with removal requests in them, loads them as the class view does and checks
// which answers remain and how many computers count as done. Request writes a request file into
// the folder, and Applied marks it as carried out inside one snapshot; both act on what
// class_.Load() reads afterwards, so they must come before it. A snapshot has to be played before
// Applied can write to it. The remaining tests cover the progress text and requests reached
// through links.
constexpr LocalDay Monday{2026, 12, 21};
constexpr LocalDay Tuesday{2026, 12, 22};
constexpr LocalDay Today{2026, 12, 24};

// Three right answers a minute apart, 0 + 2, 1 + 2 and 2 + 2 with 2, 3 and 4 typed, so the counts
// below are multiples of three.
std::vector<AnswerRecord> Lesson(LocalDay day, int hour) {
    std::vector<AnswerRecord> answers;
    for (int i = 0; i < 3; ++i) {
        answers.push_back(Right(At(day, hour, i), i, 2, std::to_string(i + 2)));
    }
    return answers;
}

// Players and PlayerAnswers run in parallel, so the position of the name is also the index of its
// answers. An unknown name gives 0, the same as a player who has none.
std::size_t AnswersOf(const ClassData& data, const std::string& name) {
    const auto at = std::find(data.Players.begin(), data.Players.end(), name);
    return at == data.Players.end()
               ? 0
               : data.PlayerAnswers[static_cast<std::size_t>(at - data.Players.begin())].size();
}

class ClassRemovalTest : public testing::Test {
protected:
    std::filesystem::path Requests() const { return class_.FolderPath() / RemovalsFolder; }

    // The id is the name of the file, and the text inside holds the player and the moment before
    // which answers are to go. Binary mode keeps Windows from turning line feeds into CR LF.
    void Request(const std::string& id, const std::string& player, Moment before) const {
        std::filesystem::create_directories(Requests());
        std::ofstream(Requests() / id, std::ios::binary)
            << RemovalRequestText(player, before.UtcMs);
    }

    // The snapshot records the request as applied, as its trainer does.
    void Applied(const QString& file, const std::string& id) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open(QDir::toNativeSeparators(class_.File(file)).toUtf8().constData(), &db),
            SQLITE_OK);
        const std::string sql =
            "INSERT INTO applied_removals(request, applied_utc_ms) VALUES ('" + id + "', 1)";
        // The row is what makes this snapshot count in AppliedOn; the request file in the folder
        // stays as it is.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    ClassFolderFixture class_;
};

// The names begin with the time, 12:00 and 13:00, so they sort in that order, and the tests rely
// on it when they read Removals[0] and Removals[1].
const std::string FirstRequest = "20261223T120000Z-abcdef.trimbola-removal";
const std::string SecondRequest = "20261223T130000Z-ghijkl.trimbola-removal";

// Аня has three lessons of three answers, two before the moment and one after it. The six older
// ones go, from both computers, and the three of today stay although the name is the same.
TEST_F(ClassRemovalTest, LeavesOutTheChildsOlderAnswersAndKeepsANewChildOfTheSameName) {
    const QString pc1 = QStringLiteral("PC1-school.trimbola.sqlite3");
    const QString pc2 = QStringLiteral("PC2-school.trimbola.sqlite3");
    class_.Play(pc1, "Аня", Lesson(Monday, 9));
    class_.Play(pc1, "Boris", Lesson(Monday, 10));
    class_.Play(pc2, "Аня", Lesson(Tuesday, 9));
    class_.Play(pc2, "Аня", Lesson(Today, 9)); // a new child of that name, after the moment
    Request(FirstRequest, "Аня", At(Today, 0, 0));

    const ClassData data = class_.Load();
    EXPECT_EQ(AnswersOf(data, "Аня"), 3U);
    EXPECT_EQ(AnswersOf(data, "Boris"), 3U);
    const auto anya = std::find(data.Players.begin(), data.Players.end(), "Аня");
    ASSERT_NE(anya, data.Players.end());
    // Runs holds the runs of all players in one list, and a Range marks a player's part of it,
    // with End just past the last.
    const ClassData::Range runs =
        data.PlayerRuns[static_cast<std::size_t>(anya - data.Players.begin())];
    // The runs of the removed lessons must go as well: the one left is that of today at 9:00.
    ASSERT_EQ(runs.End - runs.Begin, 1U);
    EXPECT_EQ(data.Runs[runs.Begin].Start.UtcMs, At(Today, 9, 0).UtcMs);
    ASSERT_EQ(data.Removals.size(), 1U);
    EXPECT_EQ(data.Removals[0].Request, FirstRequest);
    EXPECT_EQ(data.Removals[0].Player, "Аня");
    // Neither trainer has recorded the request, so it counts as applied on 0 of 2 computers
    // although its answers are already hidden.
    EXPECT_EQ(data.Removals[0].AppliedOn, 0);
    EXPECT_EQ(data.Removals[0].Computers, 2);
}

// Neither Аня nor Вика has answers here, yet both requests are listed: progress is counted by
// computers and does not depend on finding the child.
TEST_F(ClassRemovalTest, CountsTheComputersWhoseSnapshotRecordsTheRequest) {
    const QString pc1 = QStringLiteral("PC1-school.trimbola.sqlite3");
    class_.Play(pc1, "Boris", Lesson(Monday, 10));
    class_.Play(QStringLiteral("PC2-school.trimbola.sqlite3"), "Boris", Lesson(Tuesday, 10));
    class_.Play(QStringLiteral("PC3-school.trimbola.sqlite3"), "Boris", Lesson(Today, 10));
    Request(FirstRequest, "Аня", At(Today, 0, 0));
    Request(SecondRequest, "Вика", At(Today, 0, 0));
    Applied(pc1, FirstRequest);
    // A snapshot may remember requests whose files are gone. Such a record must neither add an
    // entry to Removals nor raise the count of another one.
    Applied(pc1, "20261201T000000Z-zzzzzz.trimbola-removal"); // one no longer in the folder

    const ClassData data = class_.Load();
    ASSERT_EQ(data.Removals.size(), 2U);
    EXPECT_EQ(data.Removals[0].AppliedOn, 1);
    EXPECT_EQ(data.Removals[1].AppliedOn, 0);
    EXPECT_EQ(data.Removals[0].Computers, 3);
    // Three computers with three answers each; requests for other children take nothing from
    // Boris.
    EXPECT_EQ(AnswersOf(data, "Boris"), 9U);
}

// The word for computers agrees with the total and not with the number done: 1 and 21 take
// компьютера, 15 and 1002 take компьютеров. Thousands are parted by a no-break space.
TEST(RemovalProgressTextTest, TellsHowManyComputersHaveAppliedTheRequest) {
    struct Case {
        int AppliedOn;
        int Computers;
        const char* Text;
    };
    for (const Case& c : {Case{12, 15,
                               "«Аня» удаляется во всём классе: удалено на 12 из 15 "
                               "компьютеров."},
                          Case{0, 1,
                               "«Аня» удаляется во всём классе: удалено на 0 из 1 "
                               "компьютера."},
                          Case{21, 21,
                               "«Аня» удаляется во всём классе: удалено на 21 из 21 "
                               "компьютера."},
                          Case{3, 1002,
                               "«Аня» удаляется во всём классе: удалено на 3 из 1\u00A0002 "
                               "компьютеров."}}) {
        const ClassRemoval removal{FirstRequest, "Аня", 0, c.AppliedOn, c.Computers};
        EXPECT_EQ(RemovalProgressText(removal).toStdString(), c.Text);
    }
    // A name from the folder never brings a control character onto the screen.
    const ClassRemoval odd{FirstRequest, "%2\nИра", 0, 1, 2};
    // The %2 in the name must stay as it is and not be filled with a number, and the line feed
    // becomes the replacement character U+FFFD.
    EXPECT_EQ(RemovalProgressText(odd).toStdString(),
              "«%2\uFFFDИра» удаляется во всём классе: удалено на 1 из 2 компьютеров.");
}

#ifndef _WIN32
// The target is a valid request for Аня, and the link has a proper request name, so being a link
// is the one reason left for ignoring it. Her three answers stay and no removal is listed.
TEST_F(ClassRemovalTest, ARequestThatIsALinkIsNotHonoured) {
    class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня", Lesson(Monday, 9));
    Request("elsewhere.txt", "Аня", At(Today, 0, 0));
    // The target elsewhere.txt lies in the same folder but lacks the ending of a request, so it
    // does not count as one itself.
    std::filesystem::create_symlink(Requests() / "elsewhere.txt", Requests() / FirstRequest);

    const ClassData data = class_.Load();
    EXPECT_EQ(AnswersOf(data, "Аня"), 3U);
    EXPECT_TRUE(data.Removals.empty());
}

// Here the request is a plain file with a proper name and the folder around it is the link, so a
// check of the files alone would let it through.
TEST_F(ClassRemovalTest, AFolderOfRequestsThatIsALinkIsNotHonoured) {
    class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня", Lesson(Monday, 9));
    const std::filesystem::path real = class_.FolderPath() / "real";
    std::filesystem::create_directories(real);
    std::ofstream(real / FirstRequest, std::ios::binary)
        << RemovalRequestText("Аня", At(Today, 0, 0).UtcMs);
    // The link takes the place of the requests folder, which must not exist yet. That is why the
    // file is written directly and not through Request, which would create the folder.
    std::filesystem::create_directory_symlink(real, Requests());

    EXPECT_EQ(AnswersOf(class_.Load(), "Аня"), 3U);
}
#endif

} // namespace
