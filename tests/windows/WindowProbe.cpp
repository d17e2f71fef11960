// SPDX-License-Identifier: GPL-3.0-or-later
// Looks at another program's top-level window from outside, for the end-to-end test under Wine:
//   window_probe window TITLE SECONDS   waits for it; prints its client area: x y width height
//   window_probe count TITLE RRGGBB...  how many client-area pixels have each colour
//   window_probe layout TITLE           the keyboard layout of the window's thread, as 8 hex digits
//   window_probe save TITLE FILE.bmp    the whole window as the screen shows it, frame and all
//   window_probe texts TITLE            the texts of its controls, one a line, in UTF-8
//   window_probe click TITLE TEXT       presses its button of that text (mnemonic "&" left out)
// Titles are read from the wide command line, so Cyrillic ones arrive whole.
#include <windows.h>

#include <shellapi.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// Carries the wanted title into the enumeration callback and the window back out; Found stays null
// when nothing matches.
struct Search {
    const wchar_t* Title;
    HWND Found;
};

// The title must be equal in full, case included, and the window visible. Returning FALSE stops
// the enumeration at the first match.
BOOL CALLBACK Match(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    wchar_t title[512] = {};
    GetWindowTextW(window, title, 512);
    if (IsWindowVisible(window) && wcscmp(title, search->Title) == 0) {
        search->Found = window;
        return FALSE;
    }
    return TRUE;
}

// The result is read from Found, not from EnumWindows, which also returns zero when the callback
// stops it early.
HWND Find(const wchar_t* title) {
    Search search{title, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// GetClientRect counts from the client area's own corner, so its left and top are 0. Moving it by
// that corner's screen position gives screen coordinates: 800 by 600 at (100, 130) becomes 100,
// 130, 900, 730.
RECT ClientOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    return client;
}

// Looks every 100 milliseconds and prints the area as soon as the window is there. The steady
// clock keeps a change of the system time from stretching or cutting the wait. Returns 1 when the
// time runs out.
int WaitForWindow(const wchar_t* title, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (HWND window = Find(title)) {
            const RECT area = ClientOnScreen(window);
            std::printf("%ld %ld %ld %ld\n", area.left, area.top, area.right - area.left,
                        area.bottom - area.top);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 1;
}

// The pixels as the screen shows them, top-down, 32 bits each.
std::vector<std::uint32_t> Capture(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // One number for each pixel. Rows of 32-bit pixels need no padding, so the bitmap's memory has
    // the same layout and can be copied in one go.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for rows from the top down; with a positive one the first row would
    // be the bottom one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // Copies from the screen and not from the window, so whatever covers the window is in the
        // picture too.
        BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
        // GDI may put drawing off and do it in batches; the copy must be finished before its
        // memory is read directly.
        GdiFlush();
        std::memcpy(pixels.data(), bits, pixels.size() * sizeof(std::uint32_t));
        // The bitmap has to be out of the device context before it can be deleted, so the old one
        // is put back first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Counts every colour of the client area once, then looks up those asked for, so more colours on
// the command line cost no further capture.
int CountColours(const wchar_t* title, const std::vector<std::wstring>& colours) {
    HWND window = Find(title);
    if (window == nullptr) {
        return 1;
    }
    std::map<std::uint32_t, long> counts;
    for (const std::uint32_t pixel : Capture(ClientOnScreen(window))) {
        // The top byte of such a pixel is no part of the colour; masking it off keeps equal
        // colours under one key.
        ++counts[pixel & 0xFFFFFF];
    }
    for (const std::wstring& colour : colours) {
        // A 32-bit DIB pixel read as a number is 0x00RRGGBB.
        const std::uint32_t rgb = std::wcstoul(colour.c_str(), nullptr, 16);
        // A colour that does not occur gets a fresh entry of 0, so each one asked for still has
        // its line, such as "FF0000 0".
        std::printf("%06X %ld\n", rgb, counts[rgb]);
    }
    return 0;
}

// Writes file header, info header and pixels one after the other, as a .bmp file has them. Returns
// 1 if the window is missing or the file cannot be opened or written in full.
int Save(const wchar_t* title, const wchar_t* path) {
    HWND window = Find(title);
    if (window == nullptr) {
        return 1;
    }
    RECT area{};
    GetWindowRect(window, &area);
    const std::vector<std::uint32_t> pixels = Capture(area);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = area.right - area.left;
    // Negative to match the top-down rows from Capture; otherwise the picture would be upside
    // down.
    header.biHeight = -(area.bottom - area.top);
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const DWORD bytes = static_cast<DWORD>(pixels.size() * sizeof(std::uint32_t));
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    // The pixels start right behind the two headers, at 14 + 40 = 54. A window of 100 by 50 has
    // 20000 bytes of pixels, so bfSize is 20054.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + bytes;
    FILE* out = _wfopen(path, L"wb");
    if (out == nullptr) {
        return 1;
    }
    const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                         std::fwrite(&header, sizeof header, 1, out) == 1 &&
                         std::fwrite(pixels.data(), bytes, 1, out) == 1;
    // fclose stands first so that the file is closed even after a failed write. Its result counts
    // too, since buffered data may reach the disk only then.
    return std::fclose(out) == 0 && written ? 0 : 1;
}

// Controls without text are passed over. Returning TRUE keeps the enumeration going to the last
// control.
BOOL CALLBACK PrintText(HWND control, LPARAM /*context*/) {
    const int length = GetWindowTextLengthW(control);
    if (length > 0) {
        // One character more than the length, for the terminator GetWindowTextW adds; the resize
        // then cuts the string to what was really copied.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
        // The first call only measures the UTF-8 size, the second converts. Given the exact
        // length, neither counts a terminator: "Да" is 2 characters and 4 bytes.
        const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            size, nullptr, nullptr);
        std::printf("%s\n", utf8.c_str());
    }
    return TRUE;
}

int Texts(const wchar_t* title) {
    HWND window = Find(title);
    if (window == nullptr) {
        return 1;
    }
    // Reaches controls nested inside other controls too, not just the window's direct children.
    EnumChildWindows(window, PrintText, 0);
    return 0;
}

// Like Search, but for a control inside the window; Text is the wanted text without "&".
struct ButtonSearch {
    std::wstring Text;
    HWND Found;
};

// Goes by the text alone, not by the kind of control, and stops at the first match.
BOOL CALLBACK MatchButton(HWND control, LPARAM context) {
    auto* search = reinterpret_cast<ButtonSearch*>(context);
    wchar_t text[256] = {};
    GetWindowTextW(control, text, 256);
    std::wstring plain(text);
    // Takes out every "&", so a button with the text "&Next" is found as "Next".
    std::erase(plain, L'&');
    if (plain == search->Text) {
        search->Found = control;
        return FALSE;
    }
    return TRUE;
}

int Click(const wchar_t* title, const wchar_t* text) {
    HWND window = Find(title);
    if (window == nullptr) {
        return 1;
    }
    ButtonSearch search{text, nullptr};
    EnumChildWindows(window, MatchButton, reinterpret_cast<LPARAM>(&search));
    if (search.Found == nullptr) {
        return 1;
    }
    // Posted, not sent: the probe returns at once even if the click opens a dialog that waits for
    // the user. A 0 therefore means the click was queued, not that it has been handled.
    return PostMessageW(search.Found, BM_CLICK, 0, 0) ? 0 : 1;
}

int Layout(const wchar_t* title) {
    HWND window = Find(title);
    if (window == nullptr) {
        return 1;
    }
    // Windows keeps a keyboard layout for each thread, so the one asked is the thread that made
    // the window, not the probe's own.
    HKL layout = GetKeyboardLayout(GetWindowThreadProcessId(window, nullptr));
    // A handle may be 64 bits wide while unsigned long has 32 on Windows; the cast keeps the low
    // half, which fills the eight digits.
    std::printf("%08lX\n", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(layout)));
    return 0;
}

} // namespace

// Picks the command and turns its result into the exit code: 0 for done, 1 when the window or
// button was not found or the work failed, 2 for a wrong command line.
int main() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr || count < 3) {
        std::fprintf(stderr,
                     "usage: window_probe window|count|layout|save|texts|click TITLE ...\n");
        return 2;
    }
    const std::wstring command = argv[1];
    const wchar_t* title = argv[2];
    // Stays 2 when the command is unknown or has the wrong number of arguments, as no branch below
    // then runs.
    int status = 2;
    if (command == L"window" && count == 4) {
        status = WaitForWindow(title, std::wcstod(argv[3], nullptr));
    } else if (command == L"count" && count > 3) {
        status = CountColours(title, std::vector<std::wstring>(argv + 3, argv + count));
    } else if (command == L"save" && count == 4) {
        status = Save(title, argv[3]);
    } else if (command == L"click" && count == 4) {
        status = Click(title, argv[3]);
    } else if (command == L"texts" && count == 3) {
        status = Texts(title);
    } else if (command == L"layout" && count == 3) {
        status = Layout(title);
    }
    // title and the other arguments point into this one block, so it is freed after the command
    // has finished.
    LocalFree(argv);
    return status;
}
