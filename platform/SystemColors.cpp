#include "platform/SystemColors.h"

#ifdef Q_OS_WIN
#include <windows.h>

QColor ScrollBarColor() {
    const COLORREF color = GetSysColor(COLOR_SCROLLBAR);
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

#else
QColor ScrollBarColor() {
    return QColor(200, 200, 200);
}
#endif
