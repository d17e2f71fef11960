// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/FactText.h"

#include "diary/export/DiaryText.h"

#include <QLocale>

#include <array>
#include <cstdlib>

namespace {

// In the order of FactState; 0 for none.
constexpr std::array<QRgb, FactStateCount> Colors{0, 0xf5d76e, 0xf0917f, 0x85cf85};

// The length is passed along because a string_view need not end in a null.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// 1 раз, 2 раза, 5 раз; 11 to 14 take the last form.
QString Times(int count) {
    const int lastTwo = count % 100;
    const int last = count % 10;
    // One and five share a form here, so only 2 to 4 need a test: 22 gives "раза", 12 and 112 give
    // "раз". 11 already fails on its last digit, hence the range from 12.
    const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    return QStringLiteral("%1 %2").arg(count).arg(few ? QStringLiteral("раза")
                                                      : QStringLiteral("раз"));
}

// "из 21 примера", "из 439 примеров": after "из" one and its compounds take the singular.
QString OutOfExercises(int count) {
    // 21 and 101 take the singular; 11 and 111 do not.
    const bool one = count % 10 == 1 && count % 100 != 11;
    return QStringLiteral("из %1 %2")
        .arg(count)
        .arg(one ? QStringLiteral("примера") : QStringLiteral("примеров"));
}

// A fixed pattern, so the date does not follow the system's locale.
QString DateText(LocalDay day) {
    return ToDate(day).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QString ShownWord(FactState state) {
    return FromUtf8(StateWord(state));
}

QString ShownMark(FactState state) {
    return FromUtf8(StateMark(state));
}

QColor StateColor(FactState state) {
    // The state's number is the index, so Colors must keep the order of FactState; at() throws on
    // a number beyond it.
    const QRgb color = Colors.at(static_cast<std::size_t>(state));
    // QColor ignores the alpha of a QRgb, so the entries can do without one and still come out
    // opaque.
    return color == 0 ? QColor() : QColor(color);
}

QColor GreyedColor(const QColor& color) {
    // An invalid colour reads as black and would come out as a valid black fill. Returned as it
    // is, it lets the grid hatch the cell instead.
    if (!color.isValid()) {
        return color;
    }
    const int grey = qGray(color.rgb());
    // One part colour to three parts grey. For 0xf5d76e the grey is 208, so red goes from 245 to
    // (245 + 624) / 4 = 217 and blue from 110 to 183, before the whole is lightened.
    const auto towards = [grey](int channel) { return (channel + 3 * grey) / 4; };
    return QColor(towards(color.red()), towards(color.green()), towards(color.blue())).lighter(115);
}

QString FactWords(const Exercise& fact) {
    return QStringLiteral("%1 %2 %3 равно %4")
        .arg(fact.FirstOperand)
        .arg(fact.Addition ? QStringLiteral("плюс") : QStringLiteral("минус"))
        .arg(fact.SecondMagnitude)
        .arg(fact.Result());
}

// The fact and its state are always told; each further part is added only when there is something
// to tell. A fact never asked above the limit reads "18 плюс 5 равно 23: не встречался; выше
// предела".
QString FactSentence(const Exercise& fact, const FactFigures& figures, bool aboveLimit) {
    QString text = FactWords(fact) + QStringLiteral(": ") + ShownWord(figures.State);
    if (figures.Asks > 0) {
        text += QStringLiteral("; спрошено %1, сразу верно %2")
                    .arg(Times(figures.Asks))
                    .arg(figures.RightAtOnce);
    }
    if (figures.LastAsked) {
        text += QStringLiteral("; последний раз ") + DateText(*figures.LastAsked);
    }
    if (figures.MedianFirstTryMs) {
        text += QStringLiteral("; время ") + SecondsText(figures.MedianFirstTryMs);
    }
    if (aboveLimit) {
        text += QStringLiteral("; выше предела");
    }
    return text;
}

QString FactChangeText(int change) {
    // Without this, zero would fall to the second form below and read "−0".
    if (change == 0) {
        return QStringLiteral("±0");
    }
    // The minus sign, not a hyphen, as the diary writes its numbers.
    return (change > 0 ? QStringLiteral("+%1") : QStringLiteral("\u2212%1")).arg(std::abs(change));
}

QString KnownHeadline(int known, int asked, int hiLevel, int weekChange) {
    // OutOfExercises brings its own "из", so none stands between the first two places.
    return QStringLiteral("Знает %1 %2 при пределе %3 (%4 за неделю)")
        .arg(known)
        .arg(OutOfExercises(asked))
        .arg(hiLevel)
        .arg(FactChangeText(weekChange));
}

QString StateCounts(const FactMap& map, int hiLevel) {
    QStringList parts;
    // This list sets the order on screen. A state added to FactState has to be added here too, or
    // its facts go missing from the line.
    for (const FactState state :
         {FactState::Fluent, FactState::Learning, FactState::NeedsWork, FactState::NeverAsked}) {
        parts.append(QStringLiteral("%1 %2").arg(ShownWord(state)).arg(map.Count(state, hiLevel)));
    }
    return parts.join(QStringLiteral(", "));
}

QString LegendText(int quickSeconds) {
    const auto swatch = [](FactState state) {
        const QColor color = StateColor(state);
        // A state without a mark still needs some width for its swatch to be seen.
        const QString mark =
            ShownMark(state).isEmpty() ? QStringLiteral("&nbsp;&nbsp;") : ShownMark(state);
        // The text is black as on the grid's fills, whatever the theme, and a state without a
        // colour is shown on white.
        return QStringLiteral("<span style=\"background-color:%1; color:#000000\">&nbsp;%2&nbsp;"
                              "</span>")
            .arg(color.isValid() ? color.name() : QStringLiteral("#ffffff"), mark);
    };
    // Each arg call fills the lowest places left: first %1, then %2, then the last three together.
    // The calls must therefore stay in the order of the numbers.
    return QStringLiteral(
               "%1 знает: верно сразу, не дольше %2 с, в два разных дня после последней ошибки; "
               "%3 учит; %4 ошибка: последний раз неверно; %5 не встречался; бледные и "
               "заштрихованные — выше предела")
        .arg(swatch(FactState::Fluent))
        .arg(quickSeconds)
        .arg(swatch(FactState::Learning), swatch(FactState::NeedsWork),
             swatch(FactState::NeverAsked));
}

QString ClassCellText(const ClassFactCell& cell) {
    // Nobody having met the fact leaves the cell empty rather than "0/0".
    return cell.Met == 0 ? QString() : QStringLiteral("%1/%2").arg(cell.Fluent).arg(cell.Met);
}

QString ClassCellSentence(const Exercise& fact, const ClassFactCell& cell) {
    if (cell.Met == 0) {
        return FactWords(fact) + QStringLiteral(": никто не встречал");
    }
    // The args belong to the second literal alone; the fact's words are joined on afterwards.
    return FactWords(fact) + QStringLiteral(": знают %1 из %2 встречавших, ошибка у %3")
                                 .arg(cell.Fluent)
                                 .arg(cell.Met)
                                 .arg(cell.NeedsWork);
}

QColor ClassCellColor(const ClassFactCell& cell) {
    // Also keeps the mixing below from dividing by zero.
    if (cell.Met == 0) {
        return {};
    }
    // From nearly white for none to the known facts' own green for all.
    const QColor none(0xf4f8f4);
    const QColor all = StateColor(FactState::Fluent).darker(110);
    const auto mix = [&cell](int from, int to) {
        // Multiplied before dividing, since 9 / 14 alone would be 0 in whole numbers. With 9 of
        // 14, a channel going from 244 to 120 becomes 244 - 1116 / 14 = 165.
        return from + (to - from) * cell.Fluent / cell.Met;
    };
    return {mix(none.red(), all.red()), mix(none.green(), all.green()),
            mix(none.blue(), all.blue())};
}

// Signs in place of the words of FactWords; the minus is the same character FactChangeText writes.
QString HardestText(const Exercise& fact, const ClassFactCell& cell) {
    return QStringLiteral("%1 %2 %3 = %4: ошибка у %5, знают %6 из %7")
        .arg(fact.FirstOperand)
        .arg(fact.Addition ? QStringLiteral("+") : QStringLiteral("\u2212"))
        .arg(fact.SecondMagnitude)
        .arg(fact.Result())
        .arg(cell.NeedsWork)
        .arg(cell.Fluent)
        .arg(cell.Met);
}

// The rule for a known fact is worded here and in LegendText, so a change to it has to reach both.
QString ClassLegendText(int quickSeconds) {
    return QStringLiteral("В клетке: сколько детей знают пример из тех, кто его встречал; чем "
                          "темнее, тем больше знают. Знает: верно сразу, не дольше %1 с, в два "
                          "разных дня после последней ошибки.")
        .arg(quickSeconds);
}
