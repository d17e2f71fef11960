// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PaperSize.h"

#ifdef _WIN32
#include <windows.h>
#elif defined(__linux__)
#include <langinfo.h>
#include <locale.h>
#endif

#include <cstdint>

namespace {

#ifdef _WIN32

// The values of LOCALE_IPAPERSIZE: 1 Letter, 5 Legal, 8 A3, 9 A4. Legal paper is Letter's width,
// so a page laid out for Letter fits it.
PageSize FromLocale() {
    DWORD size = 0;
    const int read =
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IPAPERSIZE | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&size), sizeof(size) / sizeof(WCHAR));
    return read > 0 && (size == 1 || size == 5) ? PageSize::Letter : PageSize::A4;
}

#elif defined(__linux__)

// Read from a locale object of its own, so that the process's locale stays as it is.
PageSize FromLocale() {
    const locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
    if (paper == static_cast<locale_t>(nullptr)) {
        return PageSize::A4;
    }
    // glibc hands the width in millimetres as the pointer's value.
    const auto widthMm = static_cast<std::uintptr_t>(
        reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, paper)));
    freelocale(paper);
    return widthMm == 216 ? PageSize::Letter : PageSize::A4;
}

#else

PageSize FromLocale() {
    return PageSize::A4;
}

#endif

} // namespace

PageSize SystemPageSize() {
    return FromLocale();
}
