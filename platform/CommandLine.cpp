// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder to start a program in: its own when the command line names it by an absolute
// path and that folder is there; otherwise none, and the program inherits the trainer's.
QString OwnFolder(const QString& program) {
    if (program.isEmpty() || !QDir::isAbsolutePath(program)) {
        return {};
    }
    const QString folder = QFileInfo(program).absolutePath();
    return QFileInfo(folder).isDir() ? folder : QString();
}

// Our own reason, in the box's language; the system's reasons stay in the system's words.
QString NoProgramReason() {
    return QStringLiteral("в командной строке нет имени программы");
}

} // namespace

QString StartFailureText(const CommandLineStart& start) {
    return QStringLiteral("Не удалось запустить программу \"%1\": %2")
        .arg(start.Program, start.Reason);
}

#ifdef Q_OS_WIN
#include <windows.h>

#include <vector>

namespace {

bool IsProgramFile(const QString& path) {
    return QFileInfo(path).isFile() || QFileInfo(path + QStringLiteral(".exe")).isFile();
}

// The program as CreateProcessW finds it in a command line without an application name: the
// quoted text, or the shortest run of words before a blank that names a program file (so an
// unquoted path with spaces counts). When none does, the first word if it names a program by a
// relative name (found on the search path), else the whole line, for the error box.
QString ProgramOf(const QString& line) {
    const QString text = line.trimmed();
    if (text.startsWith(QLatin1Char('"'))) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), 1);
        return text.mid(1, close < 0 ? -1 : close - 1);
    }
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    QString first;
    for (qsizetype end = 0; end <= text.size(); ++end) {
        if (end < text.size() && !isBlank(text.at(end))) {
            continue;
        }
        QString candidate = text.left(end);
        if (first.isEmpty()) {
            first = candidate;
        }
        if (IsProgramFile(candidate)) {
            return candidate;
        }
    }
    return QDir::isAbsolutePath(first) ? text : first;
}

QString LastErrorText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message = length != 0 ? QString::fromWCharArray(text, static_cast<qsizetype>(length))
                                  : QStringLiteral("системная ошибка %1").arg(error);
    LocalFree(text);
    return message.trimmed();
}

} // namespace

CommandLineStart StartCommandLine(const std::string& commandLine) {
    const QString line = QString::fromStdString(commandLine);
    CommandLineStart start{false, ProgramOf(line), {}};
    if (start.Program.trimmed().isEmpty()) {
        return {false, line, NoProgramReason()};
    }
    // CreateProcessW may write into the command line, so it gets its own copy.
    const std::wstring wide = line.toStdWString();
    std::vector<wchar_t> buffer(wide.begin(), wide.end());
    buffer.push_back(L'\0');
    const std::wstring folder = QDir::toNativeSeparators(OwnFolder(start.Program)).toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        start.Reason = LastErrorText(GetLastError());
        return start;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    start.Started = true;
    return start;
}

#else
#include <QProcess>
#include <QStringList>

CommandLineStart StartCommandLine(const std::string& commandLine) {
    const QString text = QString::fromStdString(commandLine);
    QProcess process;
    // A path picked in the file dialog comes unquoted; like Windows, take it whole when it
    // names a program, spaces and all.
    if (const QFileInfo whole(text); whole.isFile() && whole.isExecutable()) {
        process.setProgram(whole.absoluteFilePath());
    } else {
        QStringList arguments = QProcess::splitCommand(text);
        if (arguments.isEmpty() || arguments.first().trimmed().isEmpty()) {
            return {false, text, NoProgramReason()};
        }
        process.setProgram(arguments.takeFirst());
        process.setArguments(arguments);
    }
    process.setWorkingDirectory(OwnFolder(process.program()));
    CommandLineStart start{false, process.program(), {}};
    start.Started = process.startDetached();
    if (!start.Started) {
        start.Reason = process.errorString();
    }
    return start;
}
#endif
