// SPDX-License-Identifier: GPL-3.0-or-later
// A child that never tires: the real main window, offscreen, answering a stream of questions
// (mostly right, some wrong, some not understood) with a short pause between them. After each
// Enter it prints how many it has given, and while the pause after a praise runs "praised N"
// for the Nth, so that a test killing it knows what was answered and what the child has seen
// judged.
//
//   trimbola_journal_player COUNT [stop] [--player NAME]
//
// Settings and journal where XDG_CONFIG_HOME / XDG_DATA_HOME say. With "stop" it ends the run
// with the stop word, as a child does, and says "stopped" once the window is closed: what the
// program does at its end follows.
#include "quiz/Vocabulary.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QString Typed(QRandomGenerator& random) {
    const int roll = static_cast<int>(random.bounded(10));
    if (roll < 7) {
        return QString::number(ProgramQuiz.Result());
    }
    if (roll < 9) {
        return QString::number(ProgramQuiz.Result() + 1);
    }
    return QStringLiteral("x");
}

} // namespace

int main(int argc, char* argv[]) {
    // The trainer's draw and the child's choice of answers are fixed, as in every test.
    if (!qEnvironmentVariableIsSet("TRIMBOLA_SEED")) {
        qputenv("TRIMBOLA_SEED", TRIMBOLA_TEST_SEED);
    }
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100;
    TForm1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }
    auto* answer = form.findChild<QLineEdit*>(QStringLiteral("Answ"));
    auto* next = form.findChild<QPushButton*>(QStringLiteral("NextBtn"));
    auto* feedback = form.findChild<QLabel*>(QStringLiteral("Label1"));
    QRandomGenerator random(qEnvironmentVariable("TRIMBOLA_SEED").toUInt());
    // A timer due at once, started before the Enter, runs first in the pause's own event loop.
    int entering = 0;
    QTimer praise;
    praise.setSingleShot(true);
    QObject::connect(&praise, &QTimer::timeout, [&] {
        if (entering != 0 && !answer->isEnabled() &&
            feedback->text() == QStringLiteral("Правильно")) {
            std::printf("praised %d\n", entering);
            std::fflush(stdout);
        }
    });
    for (int given = 1; given <= count; ++given) {
        QTest::keyClicks(answer, Typed(random));
        entering = given;
        praise.start(0);
        QTest::keyClick(answer, Qt::Key_Return);
        entering = 0;
        praise.stop();
        std::printf("%d\n", given);
        std::fflush(stdout);
        if (next->isVisible()) {
            QTest::mouseClick(next, Qt::LeftButton);
        }
        QTest::qWait(1);
    }
    if (argc > 2 && std::strcmp(argv[2], "stop") == 0) {
        const auto stop = StopWord(ProgramQuiz.CurrentLanguage).value_or("");
        QTest::keyClicks(answer, QString::fromUtf8(stop.data(), qsizetype(stop.size())));
        QTest::keyClick(answer, Qt::Key_Return);
        if (form.isVisible()) {
            std::fprintf(stderr, "the stop word did not close the window\n");
            return 1;
        }
        std::printf("stopped\n");
        std::fflush(stdout);
    }
    return 0;
}
