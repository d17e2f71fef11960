// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the pictures of the diary's window, its days and its missed exercises, over a month of
// made-up play, for docs/: from a real screen, an X server or Wine's desktop.
// Usage: trimbola_diary_screenshots FOLDER [NAME_PREFIX]   (run inside xvfb.sh)
#include "diary/window/DiaryWindow.h"
#include "journal/Journal.h"
#include "platform/Fonts.h"
#include "tests/ui/TestSettings.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {

// A fixed day, also given to the window, so that the pictures don't depend on when they are taken.
constexpr LocalDay Today{2026, 12, 24};
constexpr std::int64_t HourMs = 3'600'000;
constexpr std::int64_t DayMs = 24 * HourMs;

// A month of a girl who plays most afternoons and gets surer as the weeks go by.
void PlayAMonth(Journal& journal) {
    // The fixed seed gives the same month on every run. Each draw moves the sequence on, so a draw
    // added or removed changes all the play after it.
    QRandomGenerator random(2026);
    for (int back = 29; back >= 0; --back) {
        // About one day in five is left without play.
        if (random.bounded(5) == 0) {
            continue;
        }
        // 16:00 in Moscow.
        const std::int64_t start = (DayNumber(Today) - back) * DayMs + 13 * HourMs;
        // The second value is the local clock's offset from UTC in seconds: 13:00 UTC with three
        // hours more is 16:00.
        const Moment begin{start, 3 * 3600};
        const auto run = journal.StartRun({begin, "Маша", 3});
        Moment time = begin;
        // From 8 to 32 exercises a day.
        const int answers = 8 + int(random.bounded(25));
        for (int i = 0; i < answers; ++i) {
            AnswerRecord answer;
            answer.Run = run.value_or(0);
            answer.Player = "Маша";
            answer.Language = 3;
            answer.Asked.FirstOperand = 5 + int(random.bounded(15));
            // At most the first operand, so a difference never falls below zero.
            answer.Asked.SecondMagnitude = int(random.bounded(answer.Asked.FirstOperand + 1));
            answer.Asked.Addition = random.bounded(2) == 0;
            if (answer.Asked.Addition) {
                // Drawn again for a sum to keep it within 20: with 15 as the first operand, the
                // second is 0 to 5.
                answer.Asked.SecondMagnitude =
                    int(random.bounded(20 - answer.Asked.FirstOperand + 1));
            }
            const int sum = answer.Asked.Result();
            const bool wrong = int(random.bounded(100)) < 35 - back / 2 + 5;
            // 60 ms less for each day nearer to today: 3240 to 7239 ms on the oldest day, 1500 to
            // 5499 ms on the last.
            answer.ThinkMs = 1500 + random.bounded(4000) + back * 60;
            time.UtcMs += answer.ThinkMs + 2000;
            answer.Time = time;
            // A wrong exercise makes two records from the same variable: first the wrong number,
            // then the right one with one wrong try before it, four seconds later.
            if (wrong) {
                answer.Typed = std::to_string(sum + 1);
                answer.Outcome = JournalOutcome::TryAgain;
                journal.RecordAnswer(answer);
                answer.WrongBefore = 1;
                answer.ThinkMs = 2000;
                time.UtcMs += 4000;
                answer.Time = time;
            }
            answer.Typed = std::to_string(sum);
            answer.Outcome = JournalOutcome::Correct;
            journal.RecordAnswer(answer);
        }
        journal.EndRun(run.value_or(0), time);
    }
}

bool Save(QWidget& window, const QDir& folder, const QString& name) {
    // Lets the window handle what is still pending, such as a change of tab, before the screen is
    // read.
    QCoreApplication::processEvents();
    const QRect frame = window.frameGeometry();
    // Reads the screen rather than the widget, so the frame is in the picture, and so would be
    // anything that covers the window.
    const QPixmap picture =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallFontSubstitutes();
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER [NAME_PREFIX]\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString prefix = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();

    const TestSettings settings;
    // Written before the window is made, so that they are there from its start.
    settings.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
    const QString journalPath = settings.Folder() + QStringLiteral("/journal.sqlite3");
    {
        // The block closes this journal before the window opens the same file.
        const auto journal = Journal::Open(journalPath.toStdString(), JournalAccess::Record);
        PlayAMonth(*journal);
        // A second player with a run but no answers.
        journal->StartRun({{(DayNumber(Today) - 3) * DayMs, 3 * 3600}, "Петя", 1});
    }
    DiaryWindow window(journalPath);
    window.SetToday(Today);
    window.resize(window.sizeHint().expandedTo(QSize(860, 640)));
    window.show();
    window.activateWindow();
    // The screen holds nothing of the window until it is exposed, so there would be nothing to
    // take.
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    bool saved = Save(window, folder, prefix + QStringLiteral("diary-days"));
    window.findChild<QTabWidget*>(QStringLiteral("tabs"))->setCurrentIndex(1);
    // Save stands before the && so that it runs even after an earlier picture failed. One failure
    // still makes the exit code 1.
    saved = Save(window, folder, prefix + QStringLiteral("diary-missed")) && saved;
    window.findChild<QTabWidget*>(QStringLiteral("tabs"))->setCurrentIndex(2);
    // The map is worked out off the window's thread.
    const auto* headline = window.findChild<QLabel*>(QStringLiteral("headline"));
    // Waits up to ten seconds while handling events, without which the finished map could not
    // reach the label. The headline's first word shows that it is there.
    if (!QTest::qWaitFor(
            [headline] { return headline->text().startsWith(QStringLiteral("Знает")); }, 10000)) {
        std::fprintf(stderr, "the map of facts was not worked out\n");
        return 1;
    }
    saved = Save(window, folder, prefix + QStringLiteral("diary-facts")) && saved;
    return saved ? 0 : 1;
}
