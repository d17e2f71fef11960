// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/report/ReportMakers.h"

#include "diary/reading/DiaryJournal.h"
#include "diary/report/WeekReports.h"

#include <QDir>

#include <utility>

namespace {

// The window waits no longer for a trainer that holds the journal than its reading does.
constexpr int WindowBusyTimeoutMs = 250;

} // namespace

// The maker keeps its own copy of the path and opens a new DiaryJournal at each call, so no
// journal stays open between two weeks.
ReportMaker JournalReportMaker(std::string path, JournalAccess access) {
    return [path = std::move(path), access](const ReportWeek& week) {
        DiaryJournal source(path, access, WindowBusyTimeoutMs);
        Journal* journal = source.EnsureWaiting() ? source.Ready() : nullptr;
        MadeReport made;
        // A journal that did not open leaves Report empty, just as a failed reading does, so the
        // check below words the error for both.
        if (journal != nullptr) {
            made.Report = JournalWeekReport(*journal, std::nullopt, week, SavedQuickSeconds());
        }
        if (!made.Report) {
            made.Error = QStringLiteral("Дневник %1 не удалось прочитать: %2")
                             .arg(QDir::toNativeSeparators(QString::fromStdString(path)),
                                  QString::fromStdString(source.Message()));
        }
        return made;
    };
}

// The maker shares ownership of the data, so it stays valid after the caller lets go of it. The
// weeks are computed from memory, and Error is left empty.
ReportMaker ClassReportMaker(std::shared_ptr<const ClassData> data, std::string className) {
    return [data = std::move(data), className = std::move(className)](const ReportWeek& week) {
        return MadeReport{
            ClassWeekReport(*data, className, std::nullopt, week, SavedQuickSeconds()), {}};
    };
}
