// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/ClassFacts.h"
#include "diary/facts/FactStates.h"

#include <QColor>
#include <QString>

// How the maps of facts write and colour what they show, in Russian. The mark tells the state
// without its colour, for a screen reader and a black-and-white printer.
QString ShownWord(FactState state); // "знает", "учит", "ошибка", "не встречался"
QString ShownMark(FactState state); // "✓", "·", "×", empty
QColor StateColor(FactState state); // invalid for a fact never asked
// The colour of a fact whose result lies above the upper limit: the state's, faded to grey.
QColor GreyedColor(const QColor& color);

QString FactWords(const Exercise& fact); // "7 плюс 5 равно 12"
// "7 плюс 5 равно 12: знает; спрошено 6 раз, сразу верно 5; последний раз 03.01.2027;
// время 2,4 с", and "; выше предела" for a fact the trainer does not ask at its limit.
QString FactSentence(const Exercise& fact, const FactFigures& figures, bool aboveLimit);

// "Знает 143 из 439 примеров при пределе 20 (+12 за неделю)"
QString KnownHeadline(int known, int asked, int hiLevel, int weekChange);
// "+12", "−3", "±0"
QString FactChangeText(int change);
// The state of every fact the limit holds: "знает 143, учит 50, ошибка 12, не встречался 234"
QString StateCounts(const FactMap& map, int hiLevel);
// The marks, their colours as the grids show them, and the quick limit, as rich text.
QString LegendText(int quickSeconds);

// A fact over a class.
QString ClassCellText(const ClassFactCell& cell); // "9/14": knowing of those who met it
// "7 плюс 5 равно 12: знают 9 из 14 встречавших, ошибка у 2"; "…: никто не встречал"
QString ClassCellSentence(const Exercise& fact, const ClassFactCell& cell);
// Darker the more of those who met it know it; invalid when nobody met it.
QColor ClassCellColor(const ClassFactCell& cell);
// "13 − 9 = 4: ошибка у 5, знают 3 из 14"
QString HardestText(const Exercise& fact, const ClassFactCell& cell);
// What the class's cells show, with the quick limit.
QString ClassLegendText(int quickSeconds);
