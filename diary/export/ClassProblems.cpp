// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/ClassProblems.h"

#include "diary/export/DiaryText.h"
#include "diary/reading/ClassFolder.h"
#include "diary/reading/ClassLimits.h"

#include <algorithm>
#include <array>

namespace {

// Turns the problems met in a class folder's files into Russian lines for the window or the
// terminal. KindTexts holds the wording of each kind, and FileProblemText fills it with the file's
// and computer's names, made visible by VisibleName, and with the number from FigureOf.
// GroupedProblemLines works through the problems kind by kind: it names the first few through
// FileProblemText and counts the others through RestLine. Names go through VisibleName before they
// are put into a line, so a new line that shows one has to do the same.
QString Escaped(char32_t character) {
    switch (character) {
    case U'\n':
        return QStringLiteral("\\n");
    case U'\r':
        return QStringLiteral("\\r");
    case U'\t':
        return QStringLiteral("\\t");
    default:
        return QStringLiteral("\\x%1").arg(static_cast<uint>(character), 2, 16, QLatin1Char('0'));
    }
}

// Besides C0, DEL and C1 this takes in the bidirectional embeddings and overrides (U+202A to
// U+202E) and isolates (U+2066 to U+2069). They show nothing themselves but can reorder the text
// around them, so a name could read as a different one.
bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7f && character < 0xa0) ||
           (character >= 0x202a && character <= 0x202e) ||
           (character >= 0x2066 && character <= 0x2069);
}

// The texts of each kind: the line about one file, with its name as %1, its computer as %2 and
// the kind's figure as %3, and the words after a count of files.
struct KindText {
    ClassFileProblem Kind;
    const char* Line;
    // Chosen when the problem's Computer is empty. It may use %1 and %3 but not %2, which would
    // have nothing to show.
    const char* LineWithoutComputer;
    const char* Rest; // after "и ещё N файлов: "
};

// The order of the rows does not matter, since TextOf searches by Kind. A text may use %3 only if
// FigureOf returns a figure for its kind; for the others the figure is an empty string.
constexpr std::array<KindText, 13> KindTexts{{
    {ClassFileProblem::Stale, "%1 (компьютер %2): снимок старше %3 дней.",
     "%1: снимок старше %3 дней.", "снимки старше %3 дней"},
    {ClassFileProblem::Damaged, "%1 (компьютер %2): дневник повреждён, не прочитан.",
     "%1: дневник повреждён, не прочитан.", "повреждены, не прочитаны"},
    {ClassFileProblem::Newer,
     "%1 (компьютер %2): записан более новой версией Тримболы, не прочитан.",
     "%1: записан более новой версией Тримболы, не прочитан.",
     "записаны более новой версией Тримболы"},
    {ClassFileProblem::NoJournal, "%1: не дневник Тримболы.", "%1: не дневник Тримболы.",
     "не дневники Тримболы"},
    {ClassFileProblem::Unreadable, "%1 (компьютер %2): не открывается.", "%1: не открывается.",
     "не открываются"},
    {ClassFileProblem::LacksLog, "%1 (компьютер %2): копия без файла %1-wal, ответов в ней нет.",
     "%1: копия без файла %1-wal, ответов в ней нет.", "копии без файла -wal"},
    {ClassFileProblem::LogBeside,
     "%1 (компьютер %2): рядом лежит его журнал изменений (-wal); ответы из него не прочитаны.",
     "%1: рядом лежит его журнал изменений (-wal); ответы из него не прочитаны.",
     "с журналом изменений (-wal), который не прочитан"},
    {ClassFileProblem::TooSlow, "%1 (компьютер %2): читается дольше %3 с, чтение прервано.",
     "%1: читается дольше %3 с, чтение прервано.", "читаются слишком долго"},
    {ClassFileProblem::TooLarge,
     "%1 (компьютер %2): в нём значение длиннее %3 МБ, такого Тримбола не пишет; не прочитан.",
     "%1: в нём значение длиннее %3 МБ, такого Тримбола не пишет; не прочитан.",
     "со слишком длинными значениями"},
    {ClassFileProblem::LogTooLarge,
     "%1 (компьютер %2): журнал изменений (-wal) больше %3 МБ или больше свободного места во "
     "временной папке; не скопирован, ответы из него не прочитаны.",
     "%1: журнал изменений (-wal) больше %3 МБ или больше свободного места во временной папке; "
     "не скопирован, ответы из него не прочитаны.",
     "со слишком большим журналом изменений (-wal)"},
    {ClassFileProblem::NotRegular, "%1: не обычный файл (папка, канал или устройство), пропущен.",
     "%1: не обычный файл (папка, канал или устройство), пропущен.", "не обычные файлы"},
    {ClassFileProblem::Link, "%1: ссылка на другой файл, пропущена.",
     "%1: ссылка на другой файл, пропущена.", "ссылки"},
    {ClassFileProblem::RowsSkipped,
     "%1 (компьютер %2): не показаны записи с тем, чего Тримбола не пишет: %3.",
     "%1: не показаны записи с тем, чего Тримбола не пишет: %3.",
     "с записями, которых Тримбола не пишет"},
}};

// The kind must have a row in KindTexts: the result of the search is dereferenced without a test
// for the end. A new ClassFileProblem therefore needs its row before anything reports it.
const KindText& TextOf(ClassFileProblem kind) {
    return *std::find_if(KindTexts.begin(), KindTexts.end(),
                         [kind](const KindText& text) { return text.Kind == kind; });
}

// Only RowsSkipped takes its figure from the problem itself; the others show StaleDays,
// LongestValueBytes or the values of a default ClassReadLimits. Both conversions drop the
// remainder: a budget of 2500 ms would show as 2 s, and a limit of 1.5 MiB as 1.
QString FigureOf(const ClassProblem& problem) {
    constexpr int MiB = 1024 * 1024;
    switch (problem.Kind) {
    case ClassFileProblem::Stale:
        return QString::number(StaleDays);
    case ClassFileProblem::TooSlow:
        return QString::number(
            std::chrono::duration_cast<std::chrono::seconds>(ClassReadLimits{}.Budget).count());
    case ClassFileProblem::TooLarge:
        return QString::number(LongestValueBytes / MiB);
    case ClassFileProblem::LogTooLarge:
        return QString::number(ClassReadLimits{}.LargestLogBytes / MiB);
    case ClassFileProblem::RowsSkipped:
        return CountText(problem.Count);
    default:
        return {};
    }
}

} // namespace

QString VisibleName(const std::string& text, NameShown shown) {
    // The window's line wraps only between words: a long name is cut in the middle.
    constexpr qsizetype Longest = 60;
    QString visible;
    // Goes by code points, not UTF-16 units, so that a character beyond U+FFFF is tested and
    // copied as one and not as two surrogates.
    for (const char32_t character : QString::fromStdString(text).toUcs4()) {
        if (!IsControl(character)) {
            visible += QString::fromUcs4(&character, 1);
        } else if (shown == NameShown::Window) {
            visible += QChar(QChar::ReplacementCharacter);
        } else {
            visible += Escaped(character);
        }
    }
    // The length is counted in UTF-16 units after the replacement. The cut keeps 30 units from the
    // start and 29 from the end, which with the ellipsis makes exactly 60, and the end of a file's
    // name stays readable. In the terminal nothing is cut.
    if (shown == NameShown::Window && visible.size() > Longest) {
        return visible.left(Longest / 2) + QChar(0x2026) + visible.right(Longest / 2 - 1);
    }
    return visible;
}

QString FileProblemText(const ClassProblem& problem, NameShown shown) {
    const KindText& text = TextOf(problem.Kind);
    const bool computer = !problem.Computer.empty();
    return Filled(QString::fromUtf8(computer ? text.Line : text.LineWithoutComputer),
                  {VisibleName(problem.FileName, shown), VisibleName(problem.Computer, shown),
                   FigureOf(problem)});
}

// The noun agrees with the total, not with the number done, because it follows "из": 12 из 15
// компьютеров, but 1 из 1 компьютера. After "из" the few and many forms are the same, hence the
// repeated word.
QString RemovalProgressText(const ClassRemoval& removal, NameShown shown) {
    return Filled(QStringLiteral("«%1» удаляется во всём классе: удалено на %2 из %3 %4."),
                  {VisibleName(removal.Player, shown), CountText(removal.AppliedOn),
                   CountText(removal.Computers),
                   QString::fromUtf8(
                       PluralForm(removal.Computers, "компьютера", "компьютеров", "компьютеров"))});
}

namespace {

// "И ещё 19 990 файлов: …" after the first of a kind, with the figure of one of them.
QString RestLine(ClassFileProblem kind, std::int64_t rest, const ClassProblem& example) {
    // The name and the computer are passed empty, as no Rest text has %1 or %2. Only the one for
    // Stale has %3, and that figure is the same for every stale file, so any problem of the kind
    // serves as the example.
    return QStringLiteral("И ещё %1 %2: %3.")
        .arg(CountText(rest), QString::fromUtf8(PluralForm(rest, "файл", "файла", "файлов")),
             Filled(QString::fromUtf8(TextOf(kind).Rest),
                    {QString(), QString(), FigureOf(example)}));
}

// The kinds of the problems, each once, in the order they first come.
std::vector<ClassFileProblem> KindsInOrder(const std::vector<ClassProblem>& problems) {
    std::vector<ClassFileProblem> kinds;
    for (const ClassProblem& problem : problems) {
        // A linear search is enough, since the list never grows beyond the number of kinds.
        if (std::find(kinds.begin(), kinds.end(), problem.Kind) == kinds.end()) {
            kinds.push_back(problem.Kind);
        }
    }
    return kinds;
}

} // namespace

// Makes one pass over all problems for each kind, so lines of one kind stand together even where
// the files were mixed. No problems give an empty list.
QStringList GroupedProblemLines(const std::vector<ClassProblem>& problems, NameShown shown,
                                int first) {
    QStringList lines;
    for (const ClassFileProblem kind : KindsInOrder(problems)) {
        std::int64_t told = 0;
        const ClassProblem* example = nullptr;
        for (const ClassProblem& problem : problems) {
            // The kind is tested first, so told goes up only for problems of this kind, and it
            // goes up for those past the limit too. With 12 problems and first at 10, the old
            // values 0 to 9 each give a line and told ends at 12.
            if (problem.Kind == kind && told++ < first) {
                lines.append(FileProblemText(problem, shown));
            }
            example = problem.Kind == kind ? &problem : example;
        }
        // Exactly `first` problems need no line for the rest; 12 with a limit of 10 leave 2 to
        // count.
        if (told > first && example != nullptr) {
            lines.append(RestLine(kind, told - first, *example));
        }
    }
    return lines;
}
