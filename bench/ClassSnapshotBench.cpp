// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder's snapshot: VACUUM INTO a local file for a large journal, the whole snapshot
// into a local folder, and the real trainer's end beside a class folder that blocks. Prints
// figures; never fails on them.
//
//   class_snapshot_bench JOURNAL PLAYER RUNS
//   (PLAYER: the journal player, run with "0 stop" under a home of its own)
#include "journal/JournalCopy.h"
#include "platform/SnapshotState.h"
#include "tests/ui/BlockingFolder.h"
#include "ui/ClassSnapshotWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The vector is taken by value, so sorting it leaves the caller's run order alone. With an even
// count the upper of the two middle values is returned: of 4 values, index 2. An empty vector has
// no element to return, which is why main keeps RUNS at 1 or more.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The trainer answering nothing and stopping, its settings and journal in home; the time from
// its window closed to its end, in seconds.
double TrainerEnd(const QString& player, const QString& home, const QString& journal,
                  const QString& classFolder) {
    // The settings and the journal copy below are written straight into these folders, and QFile
    // creates no missing parents, so the folders have to exist first.
    QDir(home).mkpath(QStringLiteral("config/Vexmoor"));
    QDir(home).mkpath(QStringLiteral("data/Vexmoor/Trimbola"));
    QDir(home).mkpath(QStringLiteral("tmp"));
    const QString copy = home + QStringLiteral("/data/Vexmoor/Trimbola/journal.sqlite3");
    // QFile::copy refuses to overwrite an existing file, so a copy left in this home is removed
    // first.
    QFile::remove(copy);
    QFile::copy(journal, copy);
    QFile settings(home + QStringLiteral("/config/Vexmoor/Trimbola.reg"));
    if (!settings.open(QIODevice::WriteOnly)) {
        return -1;
    }
    settings.write(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                                  "\"Delay\"=dword:00000000\r\n\"ClassFolder\"=\"%1\"\r\n")
                       .arg(classFolder)
                       .toUtf8());
    // Closing writes the buffered text out before the trainer is started; otherwise it could read
    // an incomplete settings file.
    settings.close();
    QProcess trainer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    // The offscreen platform lets the trainer run without a display, so no window system takes
    // part in the measured end.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    trainer.setProcessEnvironment(environment);
    trainer.start(player, {QStringLiteral("0"), QStringLiteral("stop")});
    QElapsedTimer clock;
    // The clock starts when the trainer prints "stopped", so its start-up and play are not
    // counted. waitForReadyRead returns false after 30 seconds of silence or once the process has
    // ended, and the clock then stays unstarted.
    while (trainer.waitForReadyRead(30000)) {
        if (trainer.readAllStandardOutput().contains("stopped")) {
            clock.start();
            break;
        }
    }
    trainer.waitForFinished(60000);
    // A QElapsedTimer that was never started is invalid, so -1 stands for an end that was not
    // measured. It is printed like any other figure.
    return clock.isValid() ? double(clock.nsecsElapsed()) / 1e9 : -1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: class_snapshot_bench JOURNAL PLAYER RUNS\n");
        return 2;
    }
    const QString journal = QString::fromLocal8Bit(argv[1]);
    const QString player = QString::fromLocal8Bit(argv[2]);
    // atoi gives 0 for text that is no number, and max raises that and negative values to one run,
    // so the medians have at least one value.
    const int runs = std::max(1, std::atoi(argv[3]));
    const QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("class")); // the trainer makes no class folder

    std::vector<double> vacuum;
    std::vector<double> whole;
    for (int run = 0; run < runs; ++run) {
        const QString target = dir.filePath(QStringLiteral("vacuum.sqlite3"));
        // VACUUM INTO does not write over a database that is already there, so the previous run's
        // file goes first, before the clock starts.
        QFile::remove(target);
        QElapsedTimer clock;
        clock.start();
        std::string error;
        if (!WriteSnapshot(journal.toStdString(), target.toStdString(), 5000, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        vacuum.push_back(double(clock.nsecsElapsed()) / 1e9);

        // The same places serve every run, so from the second run on the class folder already
        // holds the earlier snapshot.
        const ClassSnapshotWriter::Places places{journal, dir.filePath(QStringLiteral("class")),
                                                 QStringLiteral("PC-bench.trimbola.sqlite3"),
                                                 dir.filePath(QStringLiteral("tmp")),
                                                 dir.filePath(QStringLiteral("state"))};
        clock.restart();
        // The writer is a temporary that ends with this statement, so its construction and
        // destruction are part of the measured time.
        ClassSnapshotWriter(places).WriteBefore(std::chrono::steady_clock::now() +
                                                std::chrono::seconds(60));
        whole.push_back(double(clock.nsecsElapsed()) / 1e9);
        // Whether the snapshot arrived is read from the state file. The time of a run that did not
        // land would say nothing about a whole snapshot, so the bench stops there.
        if (ReadSnapshotState(places.State).State != SnapshotState::Kind::Landed) {
            std::fprintf(stderr, "the snapshot did not land\n");
            return 1;
        }
    }
    const double size = double(QFileInfo(journal).size()) / (1024.0 * 1024.0);
    std::printf("journal %s (%.0f MiB), median of %d\n", argv[1], size, runs);
    std::printf("  VACUUM INTO a local file:                 %.3f s (goal <= 2 s)\n",
                Median(vacuum));
    std::printf("  whole snapshot into a local class folder: %.3f s\n", Median(whole));

    // A second, ordinary class folder gives the figure that the blocking one is compared with.
    // Each trainer run also gets its own home, so neither sees the other's settings or journal.
    const QString local = dir.filePath(QStringLiteral("class-local"));
    QDir().mkpath(local);
    std::printf("  trainer's end, local class folder:        %.3f s\n",
                TrainerEnd(player, dir.filePath(QStringLiteral("home-local")), journal, local));
    const QString blocked = dir.filePath(QStringLiteral("class-blocked"));
    BlockingFolder blocking(blocked);
    // A refusal means that this machine cannot provide the blocking folder. The figures printed so
    // far still count, so the bench ends with 0.
    if (!blocking.Refusal().isEmpty()) {
        std::printf("  trainer's end, blocking class folder:     not measured (%s)\n",
                    qPrintable(blocking.Refusal()));
        return 0;
    }
    const double end =
        TrainerEnd(player, dir.filePath(QStringLiteral("home-blocked")), journal, blocked);
    // The folder is released only after the trainer's end has been timed, so that it blocks
    // throughout the measurement.
    blocking.Release();
    std::printf("  trainer's end, blocking class folder:     %.3f s (goal: the deadline, %lld s)\n",
                end, static_cast<long long>(ClassSnapshotWriter::EndDeadline.count()));
    return 0;
}
