// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeyboardLayout.h"

#include <QGuiApplication>
#include <QString>

#include <memory>

namespace {

// XKB knows at most four groups.
constexpr int XkbGroupCount = 4;

// Strips spaces only, not tabs. For " ru " first is 1 and the last letter is at 2, so 2 - 1 + 1 =
// 2 characters remain; text of nothing but spaces gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::optional<int> XkbGroupForLayout(std::string_view configuredLayouts,
                                     std::string_view x11Layout) {
    // An empty name would otherwise match an empty entry, as in "us,,ru".
    if (x11Layout.empty()) {
        return std::nullopt;
    }
    std::string_view rest = configuredLayouts;
    // The position in the list is the group number. For "us, ru" and "ru", group 0 compares "us",
    // the prefix up to the comma is dropped, and group 1 compares " ru" trimmed.
    for (int group = 0; group < XkbGroupCount; ++group) {
        const auto comma = rest.find(',');
        if (Trimmed(rest.substr(0, comma)) == x11Layout) {
            return group;
        }
        // That was the last entry; npos + 1 would wrap to 0 and the same entry would be compared
        // again.
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return std::nullopt;
}

#if defined(Q_OS_WIN)
#include <windows.h>

void SelectKeyboardLayout(const std::string& windowsLayout, const std::string& /*x11Layout*/) {
    const std::wstring id = QString::fromStdString(windowsLayout).toStdWString();
    LoadKeyboardLayoutW(id.c_str(), KLF_ACTIVATE); // the result is of no use to the quiz
}

#elif defined(TRIMBOLA_HAVE_X11)
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The layouts field of _XKB_RULES_NAMES: rules, model, layouts, variants and options,
// each ended by a NUL.
std::string ConfiguredLayouts(Display* display) {
    // True asks only for an atom that already exists, so a server without this property gives None
    // and nothing is created.
    const Atom property = XInternAtom(display, "_XKB_RULES_NAMES", True);
    if (property == None) {
        return {};
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 4096 bytes are read.
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False, XA_STRING,
                           &type, &format, &count, &remaining, &data) != Success ||
        data == nullptr) {
        return {};
    }
    // Xlib allocated the data; the owner frees it with XFree on every return below, while the
    // result is a copy.
    const std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
    // On a type mismatch Xlib still reports success but delivers no contents, so the type is
    // checked separately.
    if (type != XA_STRING || format != 8) {
        return {};
    }
    std::string_view fields(reinterpret_cast<const char*>(data), count);
    // Skips rules and model: "evdev", "pc105", "us,ru", each with its NUL, loses 6 bytes twice and
    // then starts at "us,ru".
    for (int field = 0; field < 2; ++field) {
        const auto end = fields.find('\0');
        if (end == std::string_view::npos) {
            return {};
        }
        fields.remove_prefix(end + 1);
    }
    return std::string(fields.substr(0, fields.find('\0')));
}

bool HasXkb(Display* display) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    // The version numbers go in as those compiled against and are overwritten with the server's,
    // so they need to be variables.
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    return XkbQueryExtension(display, &opcode, &event, &error, &major, &minor);
}

} // namespace

void SelectKeyboardLayout(const std::string& /*windowsLayout*/, const std::string& x11Layout) {
    // Wayland and other platforms offer no way to switch the layout for one program.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return;
    }
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    // The display is tested first, since HasXkb needs a connection. It belongs to Qt and is not
    // closed here.
    if (display == nullptr || !HasXkb(display)) {
        return;
    }
    // A layout that is not configured gives no group, and the current one stays.
    if (const auto group = XkbGroupForLayout(ConfiguredLayouts(display), x11Layout)) {
        XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(*group));
        // Xlib queues requests; without the flush the switch could wait until something else sends
        // the queue.
        XFlush(display);
    }
}

#else
// Keeps callers free of platform checks where neither branch above is built.
void SelectKeyboardLayout(const std::string& /*windowsLayout*/, const std::string& /*x11Layout*/) {}
#endif
