// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/diary/DiaryFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

// Carries out the steps the diary's tests share: writing runs and answers to a journal, opening a
// window over it, and reading its tables. Writing goes through one recorder, opened on first use;
// StartRun remembers the player and language that later answers are given. The table readers need
// OpenWindow to have been called first.
DiaryFixture::DiaryFixture() = default;

DiaryFixture::~DiaryFixture() {
    if (window_) {
        window_->close();
    }
}

// After CloseRecorder the next call opens the journal anew.
Journal& DiaryFixture::Recorder() {
    if (!recorder_) {
        recorder_ = Journal::Open(JournalPath().toStdString(), JournalAccess::Record);
    }
    return *recorder_;
}

// Finish one run's answers before starting another: Answer takes player and language from the
// latest start, whatever run it is given. A failed start is reported and yields 0.
std::int64_t DiaryFixture::StartRun(const std::string& player, Moment start, LanguageId language) {
    lastPlayer_ = player;
    lastLanguage_ = language;
    const auto run = Recorder().StartRun({start, player, language});
    EXPECT_TRUE(run.has_value()) << Recorder().Message();
    return run.value_or(0);
}

void DiaryFixture::EndRun(std::int64_t run, Moment end) {
    EXPECT_TRUE(Recorder().EndRun(run, end)) << Recorder().Message();
}

void DiaryFixture::Answer(std::int64_t run, Moment time, int first, bool addition, int second,
                          const std::string& typed, std::int64_t thinkMs, JournalOutcome outcome,
                          int wrongBefore) {
    // The leading :: picks the free function; the plain name would find this member instead.
    AnswerRecord answer = Exercise(::Answer(time, outcome, wrongBefore, thinkMs), lastLanguage_,
                                   first, addition, second);
    answer.Run = run;
    answer.Player = lastPlayer_;
    answer.Typed = typed;
    EXPECT_TRUE(Recorder().RecordAnswer(answer)) << Recorder().Message();
}

DiaryWindow& DiaryFixture::OpenWindow(bool foreign, const QString& path) {
    window_ = std::make_unique<DiaryWindow>(path.isEmpty() ? JournalPath() : path, foreign, nullptr,
                                            speech_);
    // Set before the window is shown, so the periods end on the fixed day and not on the real
    // date.
    window_->SetToday(Today);
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return *window_;
}

QString DiaryFixture::Cell(const char* table, int row, int column) const {
    // Reads the view's own model, so rows come in the order shown, even on a tab that isn't in
    // front.
    const QAbstractItemModel* model = Find<QTableView>(table)->model();
    return model->index(row, column).data().toString();
}

int DiaryFixture::Rows(const char* table) const {
    return Find<QTableView>(table)->model()->rowCount();
}

// A condition that already holds returns at once; after 30 seconds the result is false, which the
// caller has to check.
bool DiaryFixture::WaitFor(const std::function<bool()>& condition) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 30'000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QTest::qWait(20);
    }
    return true;
}
