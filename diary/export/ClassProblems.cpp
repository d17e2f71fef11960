// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/ClassProblems.h"

#include "diary/reading/ClassFolder.h"

QString FileProblemText(const ClassProblem& problem) {
    QString name = QString::fromStdString(problem.FileName);
    const QString computer = QString::fromStdString(problem.Computer);
    switch (problem.Kind) {
    case ClassFileProblem::Stale:
        return QStringLiteral("%1 (компьютер %2): снимок старше %3 дней.")
            .arg(name, computer)
            .arg(StaleDays);
    case ClassFileProblem::Damaged:
        return QStringLiteral("%1 (компьютер %2): дневник повреждён, не прочитан.")
            .arg(name, computer);
    case ClassFileProblem::Newer:
        return QStringLiteral("%1 (компьютер %2): записан более новой версией Тримболы, "
                              "не прочитан.")
            .arg(name, computer);
    case ClassFileProblem::NoJournal:
        return QStringLiteral("%1: не дневник Тримболы.").arg(name);
    case ClassFileProblem::Unreadable:
        return QStringLiteral("%1 (компьютер %2): не открывается.").arg(name, computer);
    case ClassFileProblem::LacksLog:
        return QStringLiteral("%1 (компьютер %2): копия без файла %1-wal, ответов в ней нет.")
            .arg(name, computer);
    case ClassFileProblem::LogBeside:
        return QStringLiteral("%1 (компьютер %2): рядом лежит его журнал изменений (-wal); "
                              "ответы из него не прочитаны.")
            .arg(name, computer);
    }
    return name;
}
