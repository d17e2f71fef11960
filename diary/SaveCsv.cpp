// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/SaveCsv.h"

#include "diary/DiaryData.h"

#include <QDir>
#include <QSaveFile>

#include <sstream>

// Turns a choice of player and days into a journal filter and writes the answers it selects to a
// CSV file. Local midnights bound the range; without a player or first day, the filter's defaults
// stay.
AnswerFilter ExportFilter(std::optional<QString> player, std::optional<QDate> first, QDate last) {
    AnswerFilter filter;
    if (player) {
        filter.Player = player->toStdString();
    }
    if (first) {
        filter.FromUtcMs = first->startOfDay().toMSecsSinceEpoch();
    }
    filter.ToUtcMs = last.addDays(1).startOfDay().toMSecsSinceEpoch();
    return filter;
}

QString SaveAnswersCsv(Journal& journal, const AnswerFilter& filter, const QString& file) {
    std::ostringstream text;
    // The whole text is built before the file is opened, so a failed read leaves an existing file
    // untouched.
    if (!WriteAnswersCsv(journal, filter, text)) {
        return QStringLiteral("Дневник не удалось прочитать, файл не сохранён.");
    }
    QSaveFile out(file);
    const std::string bytes = text.str();
    // QSaveFile replaces the target only on commit.
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !out.commit()) {
        return QStringLiteral("Файл %1 не удалось записать: %2.")
            .arg(QDir::toNativeSeparators(file), out.errorString());
    }
    return {};
}
