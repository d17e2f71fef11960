// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/export/DiaryOptions.h"
#include "diary/figures/ClassData.h"
#include "journal/Journal.h"

#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>
#include <streambuf>
#include <string_view>

class DiaryJournal;

// What every export from the command line does alike: where it reads, how it tells what went
// wrong, and the files it must never write over.

// An output stream buffer over a Qt device, unbuffered: the export hands it large chunks.
class DeviceBuffer : public std::streambuf {
public:
    explicit DeviceBuffer(QIODevice& device) : device_(device) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;

private:
    QIODevice& device_;
};

// The journal's own reason, in Russian where it is ours; the system's reasons stay its own.
template <typename Source> QString JournalReason(const Source& journal) {
    switch (journal.State()) {
    case JournalState::Damaged:
        return QStringLiteral("это не дневник Тримболы, или он повреждён.");
    case JournalState::Busy:
        return QStringLiteral("он занят другой программой.");
    default:
        return QString::fromStdString(journal.Message());
    }
}

QString JournalProblem(const QString& path, const DiaryJournal& journal);

// Whether writing the file would replace the journal or its log or index: the same file under
// any name, or the one of that name where neither exists yet.
bool IsJournalFile(const QString& file, const QString& journalPath);

// "trimbola-diary: message" on the standard error stream.
void TellError(const QString& message);

// The journal an export reads: the one given, else the player's own, which a trainer may hold
// a moment.
QString ExportJournalPath(const DiaryOptions& options);
std::unique_ptr<DiaryJournal> OpenExportJournal(const DiaryOptions& options);

// The class folder of the options, read, with its files' problems told; none, told too, when
// it cannot be read.
std::optional<ClassData> LoadExportClass(const DiaryOptions& options);

// Writes the whole file or, on failure, leaves what was there; the reason, empty on success.
QString SaveExportFile(const QString& file, std::string_view bytes);

// That the player (or anyone) has no answers in the journal or the class folder at the path,
// so that only the header was written.
QString NoAnswersText(const std::optional<QString>& player, const QString& path, bool folder);
// That the journal is damaged and what could be read was written, if so.
void TellAroundDamage(const DiaryJournal& journal, const QString& path);
