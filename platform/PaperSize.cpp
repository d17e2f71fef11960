// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PaperSize.h"

#ifdef _WIN32
#include <windows.h>
#elif defined(__linux__)
#include <langinfo.h>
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

// The process's LC_PAPER, which the application object took from the environment (Qt sets the
// locale on start). A locale object of its own would not do: glibc's newlocale leaks LOCPATH's
// copy at every call.
PageSize FromLocale() {
    // glibc keeps the width in millimetres as a 32-bit word in the pointer's place; the rest of
    // the pointer is undefined.
    const auto widthMm =
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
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
