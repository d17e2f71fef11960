// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/JournalRecords.h"

#include <QDate>
#include <QString>

#include <optional>

// The class window's period: the answers from the first local day (all when empty) to the end
// of the last, in this computer's time zone.
AnswerFilter ExportFilter(std::optional<QString> player, std::optional<QDate> first, QDate last);
