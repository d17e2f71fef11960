// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/FactStates.h"

#include <string>
#include <string_view>

// The start of the facts' CSV file: the byte-order mark and the header row.
inline constexpr std::string_view FactsCsvStart =
    "\xEF\xBB\xBF"
    "Игрок;Пример;Состояние;Спрошено;Сразу верно;Последний раз;Время (медиана)\r\n";

// Appends a row for each fact the player was asked, in the list's order, as the answers' CSV
// writes its cells; returns how many.
int AppendFactsCsvRows(std::string& out, std::string_view player, const FactMap& map);
