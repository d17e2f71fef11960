// SPDX-License-Identifier: GPL-3.0-or-later
// Enter to the verdict painted, with the journal (or with "speak", the trainer's own voice) on
// and off, in alternating blocks of one run:
// a wrong answer ("try again", painted after the handler returns, so after the journal has
// written) and a right one (painted before the pause, the journal writing after it). Prints
// the medians and 90th percentiles and their ratios; never fails on them.
//
//   answer_latency_bench [BLOCKS] [QUESTIONS] [speak|journal] [THINK_MS]
//   (the journal where XDG_DATA_HOME says; THINK_MS after the last key, 20 by default)
#include "ui/Unit1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
int ThinkMs = 20;
int Settle = 50;

// Notes when the verdict label is painted.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Painted) {
            Painted = Clock::now();
        }
        return QObject::eventFilter(watched, event);
    }
    std::optional<Clock::time_point> Painted;
};

// Either the journal is switched, or, with the journal off, the own voice.
void WriteSettings(const QString& configHome, bool speakMode, bool on) {
    QDir(configHome).mkpath(QStringLiteral("Vexmoor"));
    QFile file(configHome + QStringLiteral("/Vexmoor/Trimbola.reg"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qFatal("cannot write the settings");
    }
    file.write(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                              "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                              "\"Delay\"=dword:00000000\r\n\"Journal\"=dword:0000000%1\r\n"
                              "\"Speak\"=dword:0000000%2\r\n")
                   .arg(!speakMode && on ? 1 : 0)
                   .arg(speakMode && on ? 1 : 0)
                   .toUtf8());
}

struct Samples {
    std::vector<double> Wrong; // milliseconds
    std::vector<double> Right;
};

double Enter(QLineEdit* answer, PaintWatch& watch, const QString& text) {
    QTest::keyClicks(answer, text);
    // A child takes far longer; this lets what the last answer left behind settle, as then.
    QTest::qWait(ThinkMs);
    watch.Painted.reset();
    const auto start = Clock::now();
    QTest::keyClick(answer, Qt::Key_Return);
    while (!watch.Painted) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return std::chrono::duration<double, std::milli>(*watch.Painted - start).count();
}

void Block(Samples& samples, int questions) {
    TForm1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        qFatal("the window did not become active");
    }
    auto* answer = form.findChild<QLineEdit*>(QStringLiteral("Answ"));
    auto* verdict = form.findChild<QLabel*>(QStringLiteral("Label1"));
    PaintWatch watch;
    verdict->installEventFilter(&watch);
    // Long enough for the own voice's connection and its voices.
    QTest::qWait(Settle);
    for (int i = 0; i < questions; ++i) {
        samples.Wrong.push_back(Enter(answer, watch, QString::number(ProgramQuiz.Result() + 1)));
        samples.Right.push_back(Enter(answer, watch, QString::number(ProgramQuiz.Result())));
    }
    form.close();
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

void Report(const char* kind, const std::vector<double>& off, const std::vector<double>& on) {
    const double offMedian = Percentile(off, 0.5);
    const double onMedian = Percentile(on, 0.5);
    const double offP90 = Percentile(off, 0.9);
    const double onP90 = Percentile(on, 0.9);
    std::printf("%-12s off: median %6.3f ms, p90 %6.3f ms | on: median %6.3f ms, p90 %6.3f ms"
                " | ratio median %.3f, p90 %.3f (target 1.1)\n",
                kind, offMedian, offP90, onMedian, onP90, onMedian / offMedian, onP90 / offP90);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int blocks = argc > 1 ? std::atoi(argv[1]) : 10;
    const int questions = argc > 2 ? std::atoi(argv[2]) : 50;
    const bool speakMode = argc > 3 && std::string_view(argv[3]) == "speak";
    if (speakMode) {
        Settle = 3000;
    }
    if (argc > 4) {
        ThinkMs = std::max(std::atoi(argv[4]), 0);
    }
    const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    Samples off;
    Samples on;
    for (int block = 0; block < blocks; ++block) {
        // Alternating which goes first, so that a drift of the machine weighs on both alike.
        for (const bool switched : {block % 2 == 0, block % 2 != 0}) {
            WriteSettings(configHome.path(), speakMode, switched);
            Block(switched ? on : off, questions);
        }
    }
    std::printf("Enter to verdict painted, %s off and on, %d blocks of %d questions each way,"
                " %d ms after the last key, platform %s\n",
                speakMode ? "own voice" : "journal", blocks, questions, ThinkMs,
                qPrintable(QGuiApplication::platformName()));
    Report("try again", off.Wrong, on.Wrong);
    Report("right", off.Right, on.Right);
    return 0;
}
