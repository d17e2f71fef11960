// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/FactsCommand.h"

#include "diary/export/DiaryText.h"
#include "diary/export/ExportFiles.h"
#include "diary/export/FactsCsv.h"
#include "diary/facts/FactSources.h"
#include "diary/reading/DiaryJournal.h"
#include "settings/ExtraSettings.h"
#include "settings/RegistryKey.h"

#include <QDir>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Exports what players know, fact by fact, as one CSV file. RunFactsExport reads a journal, or
// passes a class folder to ExportClassFacts; both take each chosen player's answers, turn them
// into a map with MapFacts and append its rows to a FactsCsv. The text is built in memory and
// saved once at the end, so a failure on the way leaves an existing file alone. Notes about
// skipped rows, missing answers or damage follow only after the save and do not change the exit
// code.
FactOptions StoredFactOptions() {
    FactOptions options;
    // Without a registry key the limit stays at the default of FactOptions.
    if (const auto key = MakeDefaultRegistryKey()) {
        options.QuickSeconds = static_cast<int>(LoadQuickSeconds(*key));
    }
    return options;
}

// With no player named in the options everyone is chosen; otherwise the name must match exactly,
// case included.
bool Chosen(const DiaryOptions& options, const std::string& player) {
    return !options.Player || options.Player->toStdString() == player;
}

// What was read: the file's text and the rows in it.
struct FactsCsv {
    // The text starts with the header, so an export that finds no answers still writes a file with
    // that line.
    std::string Text{FactsCsvStart};
    int Rows = 0;
};

int ExportClassFacts(const DiaryOptions& options, const QString& file) {
    const std::optional<ClassData> data = LoadExportClass(options);
    if (!data) {
        return 1;
    }
    // Refused before any map is made, as the save would put the CSV in the place of a computer's
    // diary.
    for (const std::string& read : data->Files) {
        if (IsJournalFile(file, QString::fromStdString(read))) {
            TellError(QStringLiteral("Файл %1 — дневник из папки класса; примеры записываются в "
                                     "другой файл.")
                          .arg(QDir::toNativeSeparators(file)));
            return 1;
        }
    }
    const FactOptions facts = StoredFactOptions();
    FactsCsv csv;
    for (std::size_t player = 0; player < data->Players.size(); ++player) {
        if (Chosen(options, data->Players[player])) {
            const std::optional<FactMap> map = MapFacts(AnswersOf(*data, player), facts);
            // A player without a map gets an empty one here and the others go on, while the
            // journal's export stops in that case.
            csv.Rows +=
                AppendFactsCsvRows(csv.Text, data->Players[player], map.value_or(FactMap{}));
        }
    }
    if (const QString problem = SaveExportFile(file, csv.Text); !problem.isEmpty()) {
        TellError(problem);
        return 1;
    }
    if (csv.Rows == 0) {
        TellError(NoAnswersText(options.Player, options.Class.value_or(QString()), true));
    }
    return 0;
}

} // namespace

int RunFactsExport(const DiaryOptions& options) {
    const QString file = options.FactsFile.value_or(QString());
    if (options.Class) {
        return ExportClassFacts(options, file);
    }
    const QString path = ExportJournalPath(options);
    // Checked before the journal is opened, so a wrong target costs no wait for a busy one.
    if (IsJournalFile(file, path)) {
        TellError(QStringLiteral("Файл %1 — это сам журнал; примеры записываются в другой файл.")
                      .arg(QDir::toNativeSeparators(file)));
        return 1;
    }
    const std::unique_ptr<DiaryJournal> source = OpenExportJournal(options);
    Journal* journal = source->EnsureWaiting() ? source->Ready() : nullptr;
    if (journal == nullptr) {
        TellError(JournalProblem(path, *source));
        return 1;
    }
    // A named player is not looked up first: an unknown name simply yields no rows and is told
    // about after the save.
    std::vector<std::string> players =
        options.Player ? std::vector{options.Player->toStdString()} : journal->Players();
    // Sorting by the bytes of the names keeps the order of rows the same whatever order Players
    // gives.
    std::sort(players.begin(), players.end());
    const FactOptions facts = StoredFactOptions();
    FactsCsv csv;
    std::int64_t skipped = 0;
    for (const std::string& player : players) {
        AnswerFilter filter;
        filter.Player = player;
        const std::optional<FactMap> map = MapFacts(AnswersOf(*journal, filter), facts);
        // No map means the read failed. Leaving now, before the save, keeps a file with only some
        // of the players from being written.
        if (!map) {
            TellError(QStringLiteral("Журнал не читается: %1").arg(JournalReason(*journal)));
            return 1;
        }
        csv.Rows += AppendFactsCsvRows(csv.Text, player, *map);
        // Added up inside the loop, because every player is read with a filter of their own.
        skipped += journal->SkippedRows() + journal->RowsOutOfTime(filter.Player);
    }
    if (const QString problem = SaveExportFile(file, csv.Text); !problem.isEmpty()) {
        TellError(problem);
        return 1;
    }
    if (skipped > 0) {
        TellError(SkippedRowsText(skipped, true));
    }
    if (csv.Rows == 0) {
        TellError(NoAnswersText(options.Player, path, false));
    }
    TellAroundDamage(*source, path);
    return 0;
}
