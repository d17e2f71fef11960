// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/DaysModel.h"
#include "tests/diary/DiaryFixture.h"
#include "tests/diary/ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

constexpr LocalDay Nov01{2026, 11, 1};
constexpr LocalDay Dec24{2026, 12, 24};

// The file dialog keeps its state in Qt's own settings, whose folder Qt takes once per process:
// each test points it at its own folder and puts the state in place while that still exists.
class FileDialogFixture : public DiaryFixture {
public:
    FileDialogFixture() {
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, Folder());
        }
    }
    ~FileDialogFixture() override {
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).sync();
    }
    FileDialogFixture(const FileDialogFixture&) = delete;
    FileDialogFixture& operator=(const FileDialogFixture&) = delete;
    FileDialogFixture(FileDialogFixture&&) = delete;
    FileDialogFixture& operator=(FileDialogFixture&&) = delete;

    // Saves through the button and the file dialog, as a user does; returns the file's lines.
    QStringList Export(const QString& name) {
        const QString file = Folder() + QLatin1Char('/') + name;
        WhenModal<QFileDialog>([file](QFileDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(Find<QPushButton>("exportButton"), Qt::LeftButton);
        QFile saved(file);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        return QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

class DiaryExportTest : public FileDialogFixture {
public:
    void SetUp() override {
        settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
        const auto old = StartRun("Маша", At(Nov01, 9, 0));
        Answer(old, At(Nov01, 9, 0), 1, true, 2, "3", 1000, JournalOutcome::Correct);
        const auto masha = StartRun("Маша", At(Dec24, 9, 0));
        Answer(masha, At(Dec24, 9, 0), 7, false, 3, "4", 3449, JournalOutcome::Correct);
        const auto petja = StartRun("Петя", At(Dec24, 10, 0));
        Answer(petja, At(Dec24, 10, 0), 2, true, 2, "5", 1000, JournalOutcome::TryAgain);
        OpenWindow();
    }
};

TEST_F(DiaryExportTest, ChosenPlayerInTheChosenRange) {
    const QStringList lines = Export(QStringLiteral("маша.csv"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("Время;Игрок;Язык;Пример;Ответ;Итог;Секунд"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("2026-12-24T09:00:00+03:00;Маша;")))
        << lines.at(1).toStdString();
}

TEST_F(DiaryExportTest, AllPlayers) {
    QTest::mouseClick(Find<QCheckBox>("exportAllBox"), Qt::LeftButton);
    const QStringList lines = Export(QStringLiteral("все.csv"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(2).contains(QStringLiteral(";Петя;"))) << lines.at(2).toStdString();
}

} // namespace

namespace {

class DiaryExportNameTest : public FileDialogFixture {
protected:
    // The name the export's file dialog proposes for this stored player.
    QString SuggestedName(const QString& player) {
        settings_.Write({TestSettings::Text(QStringLiteral("Player"), player)});
        OpenWindow();
        QString suggested;
        WhenModal<QFileDialog>([&suggested](QFileDialog* dialog) {
            suggested = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            dialog->reject();
        });
        QTest::mouseClick(Find<QPushButton>("exportButton"), Qt::LeftButton);
        return suggested;
    }
};

// The suggested file is named after the player, without what no file system takes in a name.
TEST_F(DiaryExportNameTest, SuggestedNameTakesThePlayerSafely) {
    EXPECT_EQ(SuggestedName(QStringLiteral("Аня: 2/3 \"Б\"")),
              QStringLiteral("Тримбола — Аня_ 2_3 _Б_.csv"));
}

// A long name is cut at a whole character to what the platform takes in a file name: on Linux
// 255 bytes, where each Cyrillic letter takes two; on Windows 255 UTF-16 units, where a letter
// outside the basic plane takes two.
TEST_F(DiaryExportNameTest, SuggestedNameOfALongPlayerFitsTheFileSystem) {
    const QString name = QStringLiteral("Ж😀").repeated(111);
    const QString suggested = SuggestedName(name);
    ASSERT_TRUE(suggested.endsWith(QStringLiteral(".csv"))) << suggested.toStdString();
    const QString stem = suggested.chopped(4);
    ASSERT_TRUE(stem.startsWith(QStringLiteral("Тримбола — Ж😀"))) << suggested.toStdString();
    EXPECT_TRUE((QStringLiteral("Тримбола — ") + name).startsWith(stem));
    EXPECT_FALSE(stem.back().isHighSurrogate());
#ifdef _WIN32
    EXPECT_LE(suggested.size(), 255);
    EXPECT_GE(suggested.size(), 254);
#else
    EXPECT_LE(suggested.toUtf8().size(), 255);
    EXPECT_GE(suggested.toUtf8().size(), 252);
#endif
}

} // namespace

namespace {

// Saving over the journal itself is refused with a message; the journal stays as it was.
TEST_F(DiaryExportTest, NeverOverTheJournal) {
    QFile journal(JournalPath());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QByteArray before = journal.readAll();
    journal.close();
    QString told;
    WhenModal<QFileDialog>([this, &told](QFileDialog* dialog) {
        // The dialog asks whether to replace the file that exists: yes; then the diary refuses.
        WhenModal<QMessageBox>([&told](QMessageBox* replace) {
            WhenModal<QMessageBox>([&told](QMessageBox* refusal) {
                told = refusal->text();
                refusal->button(QMessageBox::Ok)->click();
            });
            replace->button(QMessageBox::Yes)->click();
        });
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(JournalPath());
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(Find<QPushButton>("exportButton"), Qt::LeftButton);
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_EQ(journal.readAll(), before);
    EXPECT_TRUE(told.contains(QStringLiteral("это сам журнал"))) << told.toStdString();
}

} // namespace

namespace {

constexpr LocalDay Dec17{2026, 12, 17};
constexpr LocalDay Dec18{2026, 12, 18};

using DiaryExportDaysTest = FileDialogFixture;

// The period is the table's: each answer by the local day it was recorded on, wherever the
// diary runs.
TEST_F(DiaryExportDaysTest, ExportsTheAnswersTheTableCounts) {
    settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
    const auto run = StartRun("Маша", At(Dec17, 22, 0, 0, -300));
    Answer(run, At(Dec17, 23, 0, 0, -300), 1, true, 1, "2", 1000, JournalOutcome::Correct);
    Answer(run, At(Dec18, 0, 30, 0, 180), 2, true, 1, "3", 1000, JournalOutcome::Correct);
    Answer(run, At(Dec24, 23, 30, 0, -600), 3, true, 1, "4", 1000, JournalOutcome::Correct);
    OpenWindow();
    auto* range = Find<QComboBox>("rangeBox");
    range->setFocus();
    QTest::keyClick(range, Qt::Key_Up); // 7 days: 18 to 24 December
    ASSERT_EQ(Rows("daysTable"), 7);
    EXPECT_EQ(Cell("daysTable", 0, DaysModel::Answers), QStringLiteral("1"));
    EXPECT_EQ(Cell("daysTable", 6, DaysModel::Answers), QStringLiteral("1"));

    const QStringList lines = Export(QStringLiteral("неделя.csv"));
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("2026-12-18T00:30:00+03:00;")))
        << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("2026-12-24T23:30:00-10:00;")))
        << lines.at(2).toStdString();
}

} // namespace
