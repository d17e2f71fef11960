// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SnapshotState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <utility>

namespace {

// Keeps a snapshot's state in a small UTF-8 text file of four lines: a word for the kind, the time
// in milliseconds, the folder and the message. Writing and reading share the word table and rely
// on the same line order. SnapshotOwed then judges a state by its kind alone.
constexpr qint64 MaxBytes = qint64{64} * 1024;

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
        // An unknown word, or the empty one written for a kind outside the table, leaves the kind
        // at its default.
        if (!lines.isEmpty() && lines[0] == word) {
            state.State = kind;
        }
    }
    state.UtcMs = lines.size() > 1 ? lines[1].toLongLong() : 0;
    // value() gives an empty string for a line that a short file lacks.
    state.Folder = lines.value(2);
    state.Message = lines.value(3);
    return state;
}

bool WriteSnapshotState(const QString& path, const SnapshotState& state) {
    QString word;
    for (const auto& [kind, name] : Words) {
        if (kind == state.State) {
            word = name;
        }
    }
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QString message = state.Message;
    // The message must stay on the fourth line, or reading would lose the rest: "a\nb" is kept as
    // "a b".
    message.replace(QLatin1Char('\n'), QLatin1Char(' '));
    file.write(QStringList{word, QString::number(state.UtcMs), state.Folder, message}
                   .join(QLatin1Char('\n'))
                   .toUtf8());
    // Only here does the new text replace the old file; after a failed write the old one stays.
    return file.commit();
}

bool SnapshotOwed(const SnapshotState& state) {
    return state.State != SnapshotState::Kind::None && state.State != SnapshotState::Kind::Landed;
}
