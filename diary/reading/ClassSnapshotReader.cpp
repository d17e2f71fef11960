// SPDX-License-Identifier: GPL-3.0-or-later
// One file of a class folder, read whole into tables of its own once its schema shows it is a
// journal.
#include "diary/reading/ClassSnapshotReader.h"

#include "diary/reading/ClassConnection.h"
#include "diary/reading/ClassSchema.h"
#include "diary/reading/PrivateCopy.h"
#include "journal/JournalFile.h"

namespace {

// Whether the file and its log may be copied: a log of a live trainer is small, and the copy
// never fills the temporary folder's disk.
bool CopyFits(const std::filesystem::path& path, std::uintmax_t logSize,
              const ClassReadLimits& limits) {
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    if (error || logSize > limits.LargestLogBytes) {
        return false;
    }
    // A temporary folder that cannot be asked cannot take the copy either, which then tells.
    // MinGW's space() throws on an empty path despite its error code.
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error || temp.empty()) {
        return true;
    }
    const std::filesystem::space_info space = std::filesystem::space(temp, error);
    return error || (fileSize <= space.available && logSize <= space.available - fileSize);
}

SnapshotRead WithProblem(ClassFileProblem problem) {
    SnapshotRead read;
    read.Problem = problem;
    return read;
}

// A file whose schema holds no tables: a journal copied without the log that held them, a
// journal whose log could not be copied, or no journal.
ClassFileProblem EmptyProblem(const std::filesystem::path& path, bool readInPlace, bool missesLog) {
    if (missesLog) {
        return ClassFileProblem::LogBeside;
    }
    return readInPlace && InLogMode(path) ? ClassFileProblem::LacksLog
                                          : ClassFileProblem::NoJournal;
}

} // namespace

SnapshotRead ReadSnapshot(const ClassFile& file, const ClassReadLimits& limits,
                          const std::stop_token& stop) {
    if (!HasSqliteHeader(file.Path)) {
        return WithProblem(ClassFileProblem::NoJournal);
    }
    // A journal copied while its trainer still wrote keeps answers in the log beside it, which
    // an immutable reader never opens: it is read whole from a copy of the two. The copy's
    // folder outlives the connection to it.
    std::optional<PrivateCopy> copy;
    bool logTooLarge = false;
    if (const std::optional<std::uintmax_t> log = LogSize(file.Path)) {
        logTooLarge = !CopyFits(file.Path, *log, limits);
        if (!logTooLarge) {
            copy.emplace(file.Path);
        }
    }
    const bool copied = copy && !copy->File().empty();
    const bool missesLog = copy && !copied;
    ClassConnection connection(copied ? copy->File() : file.Path, !copied, limits.Budget, stop);
    if (connection.Db() == nullptr) {
        return WithProblem(ClassFileProblem::Unreadable);
    }
    const SchemaCheck schema = CheckClassSchema(connection.Db());
    switch (schema.Verdict) {
    case SchemaVerdict::Unreadable:
        return WithProblem(ProblemOfFailure(connection, schema.Result));
    case SchemaVerdict::Empty:
        return WithProblem(EmptyProblem(file.Path, !copied, missesLog));
    case SchemaVerdict::Newer:
        return WithProblem(ClassFileProblem::Newer);
    case SchemaVerdict::NoJournal:
        return WithProblem(ClassFileProblem::NoJournal);
    case SchemaVerdict::Journal:
        break;
    }
    SnapshotRead read = ReadClassTables(connection, schema.Version);
    if (!read.Problem) {
        if (logTooLarge) {
            read.Problem = ClassFileProblem::LogTooLarge;
        } else if (missesLog) {
            read.Problem = ClassFileProblem::LogBeside;
        } else if (read.SkippedRows > 0) {
            read.Problem = ClassFileProblem::RowsSkipped;
        }
    }
    return read;
}
