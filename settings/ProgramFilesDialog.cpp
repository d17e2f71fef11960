// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ProgramFilesDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace {

const QString AllFilesFilter = QStringLiteral("Все файлы (*)");

#ifdef Q_OS_WIN
const QString ProgramsFilter = QStringLiteral("Программы (*.EXE *.COM *.BAT *.PIF *.LNK)");
#else
// Programs here rarely have an extension, so the pattern takes every name and the model below
// keeps folders, the Windows kinds and the files that may be executed.
const QString ProgramsFilter = QStringLiteral("Программы (*.EXE *.COM *.BAT *.PIF *.LNK *)");

bool IsProgram(const QFileInfo& info) {
    static const QStringList windowsKinds{"exe", "com", "bat", "pif", "lnk"};
    return info.isDir() || info.isExecutable() || windowsKinds.contains(info.suffix().toLower());
}

class ProgramsOnly : public QSortFilterProxyModel {
public:
    explicit ProgramsOnly(QFileDialog* dialog) : QSortFilterProxyModel(dialog), dialog_(dialog) {}

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!files || dialog_->selectedNameFilter() != ProgramsFilter) {
            return true;
        }
        return IsProgram(files->fileInfo(files->index(row, 0, parent)));
    }

private:
    QFileDialog* dialog_;
};
#endif

} // namespace

QString ChooseProgramFile(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({ProgramsFilter, AllFilesFilter});
#ifndef Q_OS_WIN
    // A proxy model needs Qt's own dialog; the platform's would ignore it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* programsOnly = new ProgramsOnly(&dialog);
    dialog.setProxyModel(programsOnly);
    QObject::connect(&dialog, &QFileDialog::filterSelected, programsOnly,
                     &QSortFilterProxyModel::invalidate);
#endif
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    // Qt's dialog answers with forward slashes; Windows users write and store backslashes.
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}
