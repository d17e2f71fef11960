// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DiaryData.h"
#include "diary/window/DiaryWindow.h"
#include "journal/Journal.h"
#include "tests/diary/Answers.h"
#include "tests/diary/JournalFixture.h"
#include "tests/ui/TestSettings.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A diary window over a journal the test writes through the trainer's side of the journal, and
// settings of the test's own.
class DiaryFixture : public testing::Test {
public:
    static constexpr LocalDay Today{2026, 12, 24};

    DiaryFixture();
    ~DiaryFixture() override;
    DiaryFixture(const DiaryFixture&) = delete;
    DiaryFixture& operator=(const DiaryFixture&) = delete;

    QString JournalPath() const { return journal_.Path(); }
    QString Folder() const { return journal_.Folder(); }
    // A whole run written at once, as the journal tests write theirs.
    void Record(const std::string& player, const Moment& start, const Moment& end,
                std::vector<AnswerRecord> answers) const {
        journal_.Record(player, start, end, std::move(answers));
    }
    Journal& Recorder();
    void CloseRecorder() { recorder_.reset(); }
    std::int64_t StartRun(const std::string& player, Moment start, LanguageId language = 3);
    void EndRun(std::int64_t run, Moment end);
    // One judged Enter on the exercise first ± second, through the one builder of answers.
    void Answer(std::int64_t run, Moment time, int first, bool addition, int second,
                const std::string& typed, std::int64_t thinkMs, JournalOutcome outcome,
                int wrongBefore = 0);
    // The order (first, second, addition) some tests were written in: refused, not misread.
    void Answer(std::int64_t run, Moment time, int first, int second, bool addition,
                const std::string& typed, std::int64_t thinkMs, JournalOutcome outcome,
                int wrongBefore = 0) = delete;

    DiaryWindow& OpenWindow(bool foreign = false, const QString& path = {});
    DiaryWindow& Window() { return *window_; }
    template <typename T> T* Find(const char* name) const {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }
    QString Cell(const char* table, int row, int column) const;
    int Rows(const char* table) const;
    // Runs the event loop until the condition holds; fails the test after a generous while.
    static bool WaitFor(const std::function<bool()>& condition);

    TestSettings settings_;
    // What the window asks the voices from, while "Speak" is on.
    SpeechThread::EngineMaker speech_ = &MakeSpeechEngine;

private:
    JournalFixture journal_;
    std::unique_ptr<Journal> recorder_;
    std::string lastPlayer_;
    LanguageId lastLanguage_ = 3;
    std::unique_ptr<DiaryWindow> window_;
};
