// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/PlayerNames.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace {

// Fits player names to places with limited room: lists, file names and character counts.
// FittedFileName does not replace forbidden characters; that is the job of FileNamePart.
constexpr int ShownCharacters = 40;
constexpr qsizetype LongestFileName = 255;

qsizetype FileNameSize(const QString& name) {
#ifdef Q_OS_WIN
    return name.size();
#else
    return name.toUtf8().size();
#endif
}

} // namespace

int CharacterCount(const QString& text) {
    return static_cast<int>(text.toUcs4().size());
}

QString ShownName(const QString& name, const QFontMetrics& metrics) {
    return metrics.elidedText(name, Qt::ElideMiddle, metrics.averageCharWidth() * ShownCharacters);
}

QString FileNamePart(QString name) {
    static const QString Refused = QStringLiteral("\\/:*?\"<>|");
    for (QChar& character : name) {
        // Replacing one character with one underscore keeps the length, but two different names
        // can become the same.
        if (Refused.contains(character) || character.unicode() < 0x20) {
            character = QLatin1Char('_');
        }
    }
    return name;
}

QString FittedFileName(const QString& stem, const QString& suffix) {
    if (FileNameSize(stem + suffix) <= LongestFileName) {
        return stem + suffix;
    }
    // The longest start of the stem that ends between two characters as a reader sees them.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, stem);
    qsizetype fits = 0;
    // The finder returns -1 past the end, which stops the loop. On Linux, 300 two-byte Cyrillic
    // letters with ".csv" are cut to 125, as 250 + 4 bytes fit in 255. If not even the first
    // character fits, only the suffix remains.
    for (qsizetype at = boundaries.toNextBoundary(); at > 0 && at <= stem.size();
         at = boundaries.toNextBoundary()) {
        if (FileNameSize(stem.left(at) + suffix) > LongestFileName) {
            break;
        }
        fits = at;
    }
    return stem.left(fits) + suffix;
}
