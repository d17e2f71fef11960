// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"
#include "diary/report/ReportPreview.h"
#include "journal/Journal.h"

#include <memory>
#include <string>

// The preview's report of every player with answers in the journal, read anew for each week.
ReportMaker JournalReportMaker(std::string path, JournalAccess access);

// The class's report: its page, then a page per child of the folder as read.
ReportMaker ClassReportMaker(std::shared_ptr<const ClassData> data, std::string className);
