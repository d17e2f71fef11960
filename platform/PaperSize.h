// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The paper a page is laid out for.
enum class PageSize { A4, Letter };

// The paper the system's settings name for this user: LC_PAPER on Linux, the user's locale's
// paper size on Windows. A4 where nothing says Letter. Asked once the application object exists,
// which takes the locale from the environment.
PageSize SystemPageSize();
