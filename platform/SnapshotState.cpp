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

// Keeps a snapshot's outcome as four lines of UTF-8 text: state word, time, folder, message.
// SnapshotStateBytes builds the text, WriteSnapshotState puts it on disk, and ReadSnapshotState
// takes it apart by line position, so both sides must keep the same order. Reading stops after
// this many bytes, 65536, so an oversized file cannot fill the memory.
constexpr qint64 MaxBytes = qint64{64} * 1024;

// None has no word here: writing it gives an empty first line, and an unknown word reads back as
// None.
const std::array<std::pair<SnapshotState::Kind, QLatin1StringView>, 4> Words = {{
    {SnapshotState::Kind::Pending, QLatin1StringView("pending")},
    {SnapshotState::Kind::Abandoned, QLatin1StringView("abandoned")},
    {SnapshotState::Kind::Failed, QLatin1StringView("failed")},
    {SnapshotState::Kind::Landed, QLatin1StringView("landed")},
}};

} // namespace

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
    // Text that is no number gives 0, as a missing line does; a missing folder or message comes
    // back empty.
    state.UtcMs = lines.size() > 1 ? lines[1].toLongLong() : 0;
    state.Folder = lines.value(2);
    state.Message = lines.value(3);
    return state;
}

std::string SnapshotStateBytes(SnapshotState::Kind kind, std::int64_t utcMs,
                               const std::string& folder, const std::string& message) {
    std::string word;
    for (const auto& [known, name] : Words) {
        if (known == kind) {
            word = std::string(name.data(), std::size_t(name.size()));
        }
    }
    // Only the fourth line is read back as the message, so a line break inside it would lose the
    // rest.
    std::string oneLine = message;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    return word + '\n' + std::to_string(utcMs) + '\n' + folder + '\n' + oneLine;
}

bool WriteSnapshotState(const QString& path, const SnapshotState& state) {
    QDir().mkpath(QFileInfo(path).path());
    return ReplaceWithBytes(SnapshotStateBytes(state.State, state.UtcMs, state.Folder.toStdString(),
                                               state.Message.toStdString()),
                            std::filesystem::path(path.toStdU16String()))
        .empty();
}

// A file that cannot be opened reads as None, so it owes nothing.
bool SnapshotOwed(const SnapshotState& state) {
    return state.State != SnapshotState::Kind::None && state.State != SnapshotState::Kind::Landed;
}
