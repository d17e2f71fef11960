// SPDX-License-Identifier: GPL-3.0-or-later
// The diary window's part in what is kept: a player removed from this account's journals, and
// how long the trainer keeps answers.
#include "diary/export/DiaryText.h"
#include "diary/removal/PlayerRemoval.h"
#include "diary/window/DiaryWindow.h"
#include "diary/window/RemovePlayerDialog.h"
#include "journal/Removal.h"
#include "ui_DiaryWindow.h"

#include <QMessageBox>
#include <QMetaObject>

#include <iterator>
#include <set>

namespace {

constexpr std::int64_t DayMs = 86'400'000;

// The box's entries in order: always, then the counts of days the trainer knows.
int KeepIndex(std::uint32_t keepDays) {
    for (std::size_t at = 0; at < std::size(KeptDayCounts); ++at) {
        if (KeptDayCounts[at] == keepDays) {
            return static_cast<int>(at) + 1;
        }
    }
    return 0;
}

QString Counted(std::size_t count, const char* one, const char* few, const char* many) {
    const auto number = static_cast<std::int64_t>(count);
    return CountText(number) + QLatin1Char(' ') +
           QString::fromUtf8(PluralForm(number, one, few, many));
}

} // namespace

void DiaryWindow::ShowKeep() {
    const QSignalBlocker blocker(ui->keepBox);
    ui->keepBox->setCurrentIndex(KeepIndex(settings_.KeepDays));
}

void DiaryWindow::KeepChosen(int index) {
    const std::uint32_t days =
        index <= 0 ? 0 : KeptDayCounts[std::min<std::size_t>(std::size_t(index) - 1, 2)];
    SwitchClick([days](ExtraSettings& settings) { settings.KeepDays = days; });
}

void DiaryWindow::RemovePlayerClick() {
    const QString player = ChosenPlayer();
    if (player.isEmpty() || Foreign() || removing_) {
        return;
    }
    source_->Ensure();
    std::size_t answers = 0;
    std::set<std::int64_t> days;
    if (Journal* journal = source_->Ready()) {
        journal->ForEachAnswer({player.toStdString()}, [&](const AnswerRecord& answer) {
            ++answers;
            days.insert((answer.Time.UtcMs + std::int64_t{answer.Time.OffsetSeconds} * 1000) /
                        DayMs);
        });
    }
    const QString whatGoes =
        QStringLiteral("Из дневника этого компьютера будут удалены все ответы игрока «%1» "
                       "(%2 за %3), его игры и его имя — также из дневников, которые тренажёр "
                       "отложил или перенёс. Вернуть их будет нельзя.")
            .arg(player, Counted(answers, "ответ", "ответа", "ответов"),
                 Counted(days.size(), "день", "дня", "дней"));
    RemovePlayerDialog dialog(this, player, whatGoes, [this, player] { ExportCsv(false, player); });
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    removing_ = true;
    ui->removePlayerButton->setEnabled(false);
    source_->Reset(); // this window's own reading holds nothing while the file changes
    // Off the window's thread: the removal waits for a trainer's write. It makes no Qt object
    // and finds no place itself (that asks the application); the window waits for it when it
    // goes, so that it is never cut short.
    if (removal_.joinable()) {
        removal_.join(); // the one before, done by now
    }
    removal_ = std::thread([this, player, journals = AccountJournalsWith(JournalPath())] {
        ForgetOutcome outcome = RemovePlayerFrom(player, journals);
        QMetaObject::invokeMethod(
            this, [this, player, outcome = std::move(outcome)] { PlayerRemoved(player, outcome); },
            Qt::QueuedConnection);
    });
}

void DiaryWindow::PlayerRemoved(const QString& player, ForgetOutcome outcome) {
    removing_ = false;
    ui->removePlayerButton->setEnabled(true);
    outcome.PlayerValue = ClearPlayerValue(player);
    if (!outcome.Changed.isEmpty()) {
        WriteSnapshotAgain(false); // the problem line tells if it does not land
    }
    LoadSettings();
    Refresh();
    QMessageBox::information(this, QStringLiteral("Удалить игрока"),
                             ForgetLines(player, outcome).join(QLatin1Char('\n')));
}
