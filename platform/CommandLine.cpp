// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLine.h"

#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>

#include <vector>

bool StartCommandLine(const std::string& commandLine) {
    // CreateProcessW may write into the command line, so it gets its own copy.
    const std::wstring wide = QString::fromStdString(commandLine).toStdWString();
    std::vector<wchar_t> buffer(wide.begin(), wide.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

#else
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

bool StartCommandLine(const std::string& commandLine) {
    const QString text = QString::fromStdString(commandLine);
    // A path picked in the file dialog comes unquoted; like Windows, take it whole when it
    // names a program, spaces and all.
    if (const QFileInfo whole(text); whole.isFile() && whole.isExecutable()) {
        return QProcess::startDetached(whole.absoluteFilePath(), {});
    }
    QStringList arguments = QProcess::splitCommand(text);
    if (arguments.isEmpty()) {
        return false;
    }
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments);
}
#endif
