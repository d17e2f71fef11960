// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SnapshotState.h"

#include "platform/DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The cap counts bytes before the UTF-8 is decoded; a longer file is cut there without an error.
constexpr qint64 MaxBytes = qint64{64} * 1024;

// Read in both directions, word to kind and kind to word. None has no entry: it is written as an
// empty first line, which matches no word here and so reads back as None.
const std::array<std::pair<SnapshotState::Kind, QLatin1StringView>, 4> Words = {{
    {SnapshotState::Kind::Pending, QLatin1StringView("pending")},
    {SnapshotState::Kind::Abandoned, QLatin1StringView("abandoned")},
    {SnapshotState::Kind::Failed, QLatin1StringView("failed")},
    {SnapshotState::Kind::Landed, QLatin1StringView("landed")},
}};

// The fifth line: words for what else is known, in any order.
constexpr QLatin1StringView FolderMissingWord("folder-missing");
constexpr QLatin1StringView NotOursWord("not-ours");
constexpr QLatin1StringView PreviousWord("previous");

// A line break inside a message or temporary name would push the later fields down a line, and the
// reader finds fields by position alone.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace

// A file that cannot be opened gives the default state, kind None. Missing lines give empty
// fields, since value() returns an empty string past the end, and a time that is no number becomes
// 0.
SnapshotState ReadSnapshotState(const QString& path) {
    SnapshotState state;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return state;
    }
    const QStringList lines = QString::fromUtf8(file.read(MaxBytes)).split(QLatin1Char('\n'));
    for (const auto& [kind, word] : Words) {
        if (!lines.isEmpty() && lines[0] == word) {
            state.State = kind;
        }
    }
    state.UtcMs = lines.size() > 1 ? lines[1].toLongLong() : 0;
    state.Folder = lines.value(2);
    state.Message = lines.value(3);
    // Files of earlier trainers have four lines: a snapshot told as failed had one before.
    const QStringList words = lines.value(4).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Four pieces or fewer mean the older form, so HadPrevious is true. SnapshotStateBytes writes
    // the fifth line even when it is empty, so there a missing word means false.
    state.HadPrevious = lines.size() < 5 || words.contains(PreviousWord);
    if (words.contains(FolderMissingWord)) {
        state.Reason = SnapshotState::Why::FolderMissing;
    } else if (words.contains(NotOursWord)) {
        state.Reason = SnapshotState::Why::NotOurs;
    }
    state.Temporary = lines.value(5).toStdString();
    return state;
}

// Six lines in the order ReadSnapshotState takes them by index; a change here needs the same
// change there. HadPrevious with FolderMissing gives "previous folder-missing" as the fifth.
std::string SnapshotStateBytes(SnapshotState::Kind kind, std::int64_t utcMs,
                               const std::string& folder, const SnapshotNote& note) {
    std::string word;
    for (const auto& [known, name] : Words) {
        if (known == kind) {
            word = std::string(name.data(), std::size_t(name.size()));
        }
    }
    std::string facts;
    const auto add = [&facts](QLatin1StringView fact) {
        if (!facts.empty()) {
            facts += ' ';
        }
        facts.append(fact.data(), std::size_t(fact.size()));
    };
    if (note.HadPrevious) {
        add(PreviousWord);
    }
    if (note.Reason == SnapshotState::Why::FolderMissing) {
        add(FolderMissingWord);
    } else if (note.Reason == SnapshotState::Why::NotOurs) {
        add(NotOursWord);
    }
    return word + '\n' + std::to_string(utcMs) + '\n' + folder + '\n' + OneLine(note.Message) +
           '\n' + facts + '\n' + OneLine(note.Temporary);
}

bool WriteSnapshotState(const QString& path, const SnapshotState& state) {
    QDir().mkpath(QFileInfo(path).path());
    const SnapshotNote note{state.Message.toStdString(), state.Reason, state.HadPrevious,
                            state.Temporary};
    // ReplaceWithBytes answers with a text, and an empty one counts as success. The path goes over
    // as UTF-16, so that letters outside the Windows code page survive.
    return ReplaceWithBytes(
               SnapshotStateBytes(state.State, state.UtcMs, state.Folder.toStdString(), note),
               std::filesystem::path(path.toStdU16String()))
        .empty();
}

// None is not owed either, so a missing state file or an unknown first word asks for no new
// snapshot.
bool SnapshotOwed(const SnapshotState& state) {
    return state.State != SnapshotState::Kind::None && state.State != SnapshotState::Kind::Landed;
}
