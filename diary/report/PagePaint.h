// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/report/PageCanvas.h"
#include "diary/report/WeekPage.h"

#include <QString>

// "Неделя 1 (2027-W01): 04.01.2027 – 10.01.2027"
QString WeekTitleText(const ReportWeek& week);
// "04.01–10.01", with years "04.01.2027 – 10.01.2027"
QString WeekSpanText(const ReportWeek& week, bool years);

// The height kept for the footer at the bottom of every page.
inline constexpr double FooterHeight = 18;

void PaintChildPage(PageCanvas& canvas, const WeekReport& report, const ChildPage& page);
// The class's page of the children [first, first + count); the first of them also lists the
// class's hardest facts.
void PaintClassPage(PageCanvas& canvas, const WeekReport& report, std::size_t first,
                    std::size_t count);
// How many children a class page lists, the first one and the others.
std::size_t ClassRowsOnPage(const QSizeF& area, bool first);
