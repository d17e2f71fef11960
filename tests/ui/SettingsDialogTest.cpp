// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/Vocabulary.h"
#include "tests/ui/DialogFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using TS = TestSettings;

// The single right answer given first makes the reset visible: the count has to fall from 1 back
// to 0 once OK is pressed. The language and the limit change in the same visit, so the new
// question must come in Russian and stay within 12.
TEST_F(DialogTest, OkAppliesPrizePauseAndLimitAndStartsAfresh) {
    StartWithDialogs({TS::Dword("Langwige", 2), TS::Dword("Delay", 1)});
    Answer(RightAnswer());
    ASSERT_EQ(ProgramQuiz.CorrectAnswers, 1);
    // This seed draws 8 + 7 first, above the new limit, so OK's question is the next draw.
    ProgramQuiz.Random().Seed(2);
    OpenSettings([&](TForm2* dialog) {
        Click(Child<QRadioButton>(dialog, "LangItem2"));
        Click(Child<QCheckBox>(dialog, "CheckPrise"));
        auto* name = Child<QLineEdit>(dialog, "NamePrise");
        name->setFocus();
        Type(name, QStringLiteral("prize"));
        TypeOver(Field(dialog, "NumForPrise"), QStringLiteral("5"));
        TypeOver(Field(dialog, "HiLevelSE"), QStringLiteral("12"));
        TypeOver(Field(dialog, "NumForDelay"), QStringLiteral("7"));
        Click(Child<QPushButton>(dialog, "OkBt"));
    });
    // Languages count from 1 and the radio items from 0, so LangItem2 stands for language 3. A
    // cancelled dialog leaves 0 here instead.
    EXPECT_EQ(DialogLanguage, 3);
    EXPECT_TRUE(ProgramSettings.PrizeEnabled);
    EXPECT_EQ(ProgramSettings.PrizeProgram, "prize");
    EXPECT_EQ(ProgramSettings.PrizeGoal, 5);
    EXPECT_EQ(ProgramSettings.HiLevel, 12);
    // The field and the store hold seconds while the running settings hold milliseconds, so the 7
    // typed becomes 7 * 1000 = 7000.
    EXPECT_EQ(ProgramSettings.DelayMs, 7000);
    EXPECT_EQ(ProgramQuiz.CurrentLanguage, 3);
    EXPECT_EQ(ProgramQuiz.CorrectAnswers, 0);
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Тримбола на русском"));
    EXPECT_EQ(Label("Qwet")->text(), QStringLiteral("ШЕСТЬ минус НОЛЬ будет "));
    EXPECT_EQ(Label("CorrAnswer")->text(), QStringLiteral("Правильных ответов: 0"));
    // The pause shows again when the dialog is reopened.
    OpenSettings([&](TForm2* dialog) {
        EXPECT_EQ(Field(dialog, "NumForDelay")->Edit()->text(), QStringLiteral("7"));
        EXPECT_TRUE(Child<QRadioButton>(dialog, "LangItem2")->isChecked());
        Click(Child<QPushButton>(dialog, "CancBt"));
    });
}

// OK counts as a fresh start even when nothing was changed in the dialog. Return is sent to the
// dialog itself and has to work like a click on OkBt.
TEST_F(DialogTest, OkWithTheSameLanguageStillResetsAndAsksAnew) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    Answer(WrongAnswer());
    Answer(WrongAnswer());
    // Two wrong answers to one question add 1 to the total, not 2: the question is counted when
    // its second try fails. Without this check the zero expected after OK could also come from a
    // count that never moved.
    ASSERT_EQ(ProgramQuiz.TotalAnswers, 1);
    OpenSettings([&](TForm2* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    EXPECT_EQ(DialogLanguage, 2);
    EXPECT_EQ(ProgramQuiz.TotalAnswers, 0);
    // The two spaces before the number belong to the expected text; the label for right answers
    // has one.
    EXPECT_EQ(Label("AllAnswer")->text(), QStringLiteral("Всего ответов:  0"));
    EXPECT_EQ(ProgramQuiz.Attempts, 0);
}

// The parameter picks the way out of the dialog: true presses Escape, false clicks the Cancel
// button. Both must leave the same state behind.
class CancelTest : public DialogTest, public testing::WithParamInterface<bool> {};

TEST_P(CancelTest, ChangesNothing) {
    const bool escape = GetParam();
    StartWithDialogs({TS::Dword("Langwige", 1), TS::Dword("HiLevel", 9)});
    Answer(RightAnswer());
    // A copy, taken after loading and before the dialog opens, so the comparison at the end is
    // with the values the program was really running on.
    const Settings before = ProgramSettings;
    const QString question = Label("Qwet")->text();
    OpenSettings([&](TForm2* dialog) {
        // Language 1 is current and LangItem1 stands for language 2, so a choice applied by
        // mistake would show up in CurrentLanguage.
        Click(Child<QRadioButton>(dialog, "LangItem1"));
        TypeOver(Field(dialog, "HiLevelSE"), QStringLiteral("30"));
        if (escape) {
            // The key goes to the line edit inside the field, not to the dialog, so this also
            // covers Escape pressed in the middle of typing.
            QTest::keyClick(Field(dialog, "HiLevelSE")->Edit(), Qt::Key_Escape);
        } else {
            Click(Child<QPushButton>(dialog, "CancBt"));
        }
    });
    // Zero is how the dialog reports that no language was taken over, which is the mark of a
    // cancel.
    EXPECT_EQ(DialogLanguage, 0);
    EXPECT_EQ(ProgramSettings.HiLevel, before.HiLevel);
    EXPECT_EQ(ProgramQuiz.CurrentLanguage, 1);
    EXPECT_EQ(ProgramQuiz.CorrectAnswers, 1);
    EXPECT_EQ(Label("Qwet")->text(), question);
}

// testing::Bool() runs the test with false and then true; the lambda turns these into the readable
// suffixes CancelButton and Escape.
INSTANTIATE_TEST_SUITE_P(ByButtonAndByEscape, CancelTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Escape" : "CancelButton";
                         });

// Save and OK are separate paths: Save writes the fields to the store and leaves the running
// settings alone. Each field is given a value different from the one in force, so that a mix-up of
// the two would be noticed.
TEST_F(DialogTest, SaveWritesTheShownValuesAndAppliesNothing) {
    StartWithDialogs({TS::Dword("Langwige", 2), TS::Dword("Delay", 1)});
    OpenSettings([&](TForm2* dialog) {
        Click(Child<QRadioButton>(dialog, "LangItem2"));
        Click(Child<QCheckBox>(dialog, "CheckPrise"));
        auto* name = Child<QLineEdit>(dialog, "NamePrise");
        // Spaces, Cyrillic letters and quotation marks in one path check that the store keeps text
        // which needs escaping or lies outside ASCII.
        name->setText(QStringLiteral("/opt/игры/приз \"2\""));
        TypeOver(Field(dialog, "NumForPrise"), QStringLiteral("15"));
        TypeOver(Field(dialog, "HiLevelSE"), QStringLiteral("33"));
        TypeOver(Field(dialog, "NumForDelay"), QStringLiteral("4"));
        Click(Child<QPushButton>(dialog, "SaveBt"));
        // Save does not close the dialog, so Cancel has to end the visit; it must not undo what
        // was saved.
        EXPECT_TRUE(dialog->isVisible());
        Click(Child<QPushButton>(dialog, "CancBt"));
    });
    EXPECT_EQ(ProgramQuiz.CurrentLanguage, 2);
    EXPECT_FALSE(ProgramSettings.PrizeEnabled);
    EXPECT_EQ(ProgramSettings.DelayMs, 1000);
    // No HiLevel was stored at the start, so 20 is the value the program uses by itself; the 33
    // typed went to the store alone.
    EXPECT_EQ(ProgramSettings.HiLevel, 20);

    const std::optional<QString> stored = StoredFile();
    ASSERT_TRUE(stored.has_value());
    // Each line is looked for on its own, so the order in the file does not matter here. The delay
    // is stored in seconds, as the 4 that was typed, not as 4000.
    for (const QString& line :
         {TS::Dword("Langwige", 3), TS::Dword("CheckPrise", 1), TS::Dword("GoodAnswer", 15),
          TS::Text("Prise", QStringLiteral("/opt/игры/приз \"2\"")), TS::Dword("Delay", 4),
          TS::Dword("HiLevel", 33)}) {
        EXPECT_TRUE(stored->contains(line)) << line.toStdString() << "\n" << stored->toStdString();
    }
}

TEST_F(DialogTest, APrizePathOfAnyLengthIsShownAndCopiedWhole) {
    // Far beyond a line edit's default limit of 32 767 characters.
    QString folders = QStringLiteral("/opt/игры");
    // Each round adds a folder named after the length so far, which makes every name different:
    // from the 9 characters of the start come "/каталог-9", then at 19 "/каталог-19", and so on
    // until the length reaches 100 000.
    while (folders.size() < 100'000) {
        folders += QStringLiteral("/каталог-%1").arg(folders.size());
    }
    // The stored and the chosen path differ in their last part alone, so a cut anywhere in the
    // long beginning would lose the difference between them.
    const QString stored = folders + QStringLiteral("/старый");
    const QString chosen = folders + QStringLiteral("/приз");
    StartWithDialogs({TS::Dword("CheckPrise", 1), TS::Text("Prise", stored)});
    OpenSettings([&](TForm2* dialog) {
        auto* name = Child<QLineEdit>(dialog, "NamePrise");
        // Compared whole but not printed: a failure would show 100 000 characters.
        EXPECT_TRUE(name->text() == stored) << name->text().size() << " characters shown";
        // As the file dialog fills it in, then a character typed at its end.
        name->setText(chosen.chopped(1));
        name->setFocus();
        // Moves the cursor to the end without selecting, so the typed character is appended and
        // replaces nothing.
        name->end(false);
        Type(name, chosen.right(1));
        // Both buttons are needed: Save for the file read below, OK for the running settings. Save
        // comes first because it keeps the dialog open.
        Click(Child<QPushButton>(dialog, "SaveBt"));
        Click(Child<QPushButton>(dialog, "OkBt"));
    });
    // The running settings hold the path in UTF-8, where a Cyrillic letter takes two bytes, so the
    // size printed on failure is larger than the number of characters.
    EXPECT_TRUE(ProgramSettings.PrizeProgram == chosen.toStdString())
        << ProgramSettings.PrizeProgram.size() << " bytes applied";
    const std::optional<QString> file = StoredFile();
    ASSERT_TRUE(file.has_value());
    // The whole line, so a cut path would not match as its beginning.
    EXPECT_TRUE(file->split(QRegularExpression(QStringLiteral("\r?\n")))
                    .contains(TS::Text("Prise", chosen)));
}

TEST_F(DialogTest, TheLimitTypedAboveItsRangeIsClampedWhileTheFieldKeepsIt) {
    StartWithDialogs({});
    OpenSettings([&](TForm2* dialog) {
        TEditNumVx* limit = Field(dialog, "HiLevelSE");
        TypeOver(limit, QStringLiteral("55"));
        Click(Child<QPushButton>(dialog, "OkBt"));
        EXPECT_EQ(limit->Edit()->text(), QStringLiteral("55"));
    });
    // The limit is held to its upper end when it is applied: 55 becomes 40, although the field
    // goes on showing what was typed.
    EXPECT_EQ(ProgramSettings.HiLevel, 40);
}

// Out-of-range values are brought to the nearest end when shown: a goal of 150 appears as 99 and a
// limit of 0 as 1, while the delay of 3 fits and stays. With no language stored, the first item is
// the one selected.
TEST_F(DialogTest, StoredValuesAreShownWithinTheFieldsRanges) {
    StartWithDialogs({TS::Dword("GoodAnswer", 150), TS::Dword("Delay", 3), TS::Dword("HiLevel", 0),
                      TS::Dword("CheckPrise", 1),
                      TS::Text("Prise", QStringLiteral("game --level 2"))});
    OpenSettings([&](TForm2* dialog) {
        EXPECT_EQ(Field(dialog, "NumForPrise")->Edit()->text(), QStringLiteral("99"));
        EXPECT_EQ(Field(dialog, "NumForDelay")->Edit()->text(), QStringLiteral("3"));
        EXPECT_EQ(Field(dialog, "HiLevelSE")->Edit()->text(), QStringLiteral("1"));
        EXPECT_TRUE(Child<QCheckBox>(dialog, "CheckPrise")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(dialog, "NamePrise")->text(), QStringLiteral("game --level 2"));
        EXPECT_TRUE(Child<QRadioButton>(dialog, "LangItem0")->isChecked());
        Click(Child<QPushButton>(dialog, "CancBt"));
    });
}

TEST_F(DialogTest, UntickingThePrizeGreysItOutWhileOkStillCopiesIt) {
    StartWithDialogs({TS::Dword("CheckPrise", 1), TS::Text("Prise", QStringLiteral("prize")),
                      TS::Dword("GoodAnswer", 8)});
    OpenSettings([&](TForm2* dialog) {
        auto* check = Child<QCheckBox>(dialog, "CheckPrise");
        auto* name = Child<QLineEdit>(dialog, "NamePrise");
        // Read before the first click, while the field is still enabled; it is the colour that
        // ticking the box again has to bring back.
        const QColor window = name->palette().color(QPalette::Base);
        EXPECT_TRUE(name->isEnabled());
        Click(check);
        EXPECT_FALSE(name->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(dialog, "FindBtn")->isEnabled());
        EXPECT_FALSE(Field(dialog, "NumForPrise")->Edit()->isEnabled());
        EXPECT_EQ(name->palette().color(QPalette::Base), QColor(180, 180, 180));
        Click(check);
        EXPECT_EQ(name->palette().color(QPalette::Base), window);
        // The third click leaves the box unticked for OK. The name and the goal are then greyed
        // out but must still be copied, so that 8 and "prize" survive for the next time the prize
        // is switched on.
        Click(check);
        Click(Child<QPushButton>(dialog, "OkBt"));
    });
    EXPECT_FALSE(ProgramSettings.PrizeEnabled);
    EXPECT_EQ(ProgramSettings.PrizeProgram, "prize");
    EXPECT_EQ(ProgramSettings.PrizeGoal, 8);
}

// Each language of the table is chosen by an item of its own in the designed dialog.
TEST_F(DialogTest, EveryLanguageOfTheTableHasItsDesignedItem) {
    StartWithDialogs({});
    for (int item = 0; item < LanguageCount; ++item) {
        const QString name = QStringLiteral("LangItem%1").arg(item);
        const auto* button = form2_->findChild<QRadioButton*>(name);
        // findChild gives null when no radio button has that name, so this has to stand before the
        // text is read. Item 0 belongs to language 1, hence the + 1 in the message.
        ASSERT_NE(button, nullptr) << "language " << item + 1 << " has no " << name.toStdString()
                                   << " in settings/Unit2.ui";
        EXPECT_FALSE(button->text().isEmpty()) << name.toStdString();
    }
}

TEST_F(DialogTest, WithoutALanguageOkAppliesTheRestOnlyAndSaveWritesZero) {
    // One past the last language is no valid choice, and the program then runs with language 0,
    // meaning none.
    StartWithDialogs({TS::Dword("Langwige", LanguageCount + 1)});
    ASSERT_EQ(ProgramQuiz.CurrentLanguage, 0);
    Answer(QStringLiteral("0"));
    // Taken after the answer, whatever that did to the total, so the later comparison shows just
    // the effect of OK. With a language selected, OK would have set the total back to 0.
    const std::int32_t total = ProgramQuiz.TotalAnswers;
    OpenSettings([&](TForm2* dialog) {
        for (const QRadioButton* item : dialog->findChildren<QRadioButton*>()) {
            EXPECT_FALSE(item->isChecked()) << item->objectName().toStdString();
        }
        // Saved while no item is checked, which is what puts the 0 into the store. OK comes last
        // because it ends the visit.
        Click(Child<QPushButton>(dialog, "SaveBt"));
        TypeOver(Field(dialog, "NumForDelay"), QStringLiteral("2"));
        Click(Child<QPushButton>(dialog, "OkBt"));
    });
    // Zero here does not mean that the dialog was cancelled: OK was pressed with no item checked,
    // and the new delay was applied all the same.
    EXPECT_EQ(DialogLanguage, 0);
    EXPECT_EQ(ProgramSettings.DelayMs, 2000);
    EXPECT_EQ(ProgramQuiz.TotalAnswers, total);
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Form1"));
    ASSERT_TRUE(StoredFile().has_value());
    EXPECT_TRUE(StoredFile()->contains(TS::Dword("Langwige", 0)));
}

TEST_F(DialogTest, ALoneSignStopsOkAtThatFieldWithTheErrorBox) {
    StartWithDialogs({});
    // Must exist before the dialog opens, since the error box appears during the click on OK and
    // is looked at only afterwards.
    ModalBoxes boxes;
    OpenSettings([&](TForm2* dialog) {
        Click(Child<QCheckBox>(dialog, "CheckPrise"));
        TypeOver(Field(dialog, "NumForPrise"), QStringLiteral("+"));
        Click(Child<QPushButton>(dialog, "OkBt"));
        EXPECT_TRUE(dialog->isVisible());
        Click(Child<QPushButton>(dialog, "CancBt"));
    });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, QStringLiteral("'+' is not a valid floating point value."));
    EXPECT_EQ(boxes.Boxes()[0].Title, QStringLiteral("Тримбола на ..."));
    // The steps before the field took effect; the ones after it did not.
    EXPECT_TRUE(ProgramSettings.PrizeEnabled);
    // 20 is the goal in force when none is stored. The lone sign gave no number to replace it
    // with, so the old goal stays.
    EXPECT_EQ(ProgramSettings.PrizeGoal, 20);
}

TEST_F(DialogTest, ARefusedWriteShowsTheStoresErrorAndKeepsTheDialogOpen) {
    StartWithDialogs({});
    // Called once the program is running, so the start is not affected and Save is what meets the
    // refusal. The error names Langwige because that value is written first.
    settings_.RefuseWrites();
    ModalBoxes boxes;
    OpenSettings([&](TForm2* dialog) {
        Click(Child<QPushButton>(dialog, "SaveBt"));
        EXPECT_TRUE(dialog->isVisible());
        Click(Child<QPushButton>(dialog, "CancBt"));
    });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, QStringLiteral("Failed to set data for 'Langwige'"));
}

#ifndef Q_OS_WIN
// A prize path that would take the file over its size limit: that write is the one refused and
// named, and the values before it are saved.
TEST_F(DialogTest, APrizePathTooLongForTheFileIsNamedAndTheValuesBeforeItAreSaved) {
    StartWithDialogs({});
    // One comment line, its end a hole, fills the file, once the store writes it in UTF-16, to
    // near its limit.
    settings_.WriteFile("Windows Registry Editor Version 5.00\r\n\r\n"
                        "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n;",
                        ((qint64{64} << 20) - 1000) / 2);
    ModalBoxes boxes;
    OpenSettings([&](TForm2* dialog) {
        Click(Child<QRadioButton>(dialog, "LangItem2"));
        Click(Child<QCheckBox>(dialog, "CheckPrise"));
        // 5 + 600 characters take 1210 bytes in UTF-16, more than the 1000 left, so this value
        // alone is enough to go over the limit.
        Child<QLineEdit>(dialog, "NamePrise")
            ->setText(QStringLiteral("/opt/") + QString(600, u'п'));
        Click(Child<QPushButton>(dialog, "SaveBt"));
        EXPECT_TRUE(dialog->isVisible());
        Click(Child<QPushButton>(dialog, "CancBt"));
    });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, QStringLiteral("Failed to set data for 'Prise'"));
    const std::optional<QString> stored = StoredFile();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->contains(TS::Dword("Langwige", 3)));
    EXPECT_TRUE(stored->contains(TS::Dword("CheckPrise", 1)));
    EXPECT_TRUE(stored->contains(TS::Dword("GoodAnswer", 20)));
    // The quotation marks are part of the search: without them the name would also be found inside
    // "CheckPrise", which was saved.
    EXPECT_FALSE(stored->contains(QStringLiteral("\"Prise\"")));
}

#endif

// The values before a field in error are stored by the time its box shows; a store that fails
// only after that changes nothing of the save.
TEST_F(DialogTest, SaveStoresTheValuesBeforeAFieldInErrorBeforeItsBoxShows) {
    StartWithDialogs({});
    // Declared before the boxes, whose callback writes to it by reference, so that it outlives
    // them.
    std::optional<QString> whileShown;
    ModalBoxes boxes([this, &whileShown](const ModalBoxes::Seen&) {
        // The snapshot is taken first and the store made to refuse afterwards, so it shows what
        // had been written by the time the box came up. Anything still written later would fail.
        whileShown = StoredFile();
        settings_.RefuseWrites();
    });
    OpenSettings([&](TForm2* dialog) {
        Click(Child<QRadioButton>(dialog, "LangItem2"));
        Click(Child<QCheckBox>(dialog, "CheckPrise"));
        auto* name = Child<QLineEdit>(dialog, "NamePrise");
        name->setFocus();
        Type(name, QStringLiteral("игра"));
        // The delay is saved after the prize values and before the limit, so an error here splits
        // the save: the four earlier values are stored, Delay and HiLevel are not.
        TypeOver(Field(dialog, "NumForDelay"), QStringLiteral("+"));
        Click(Child<QPushButton>(dialog, "SaveBt"));
        EXPECT_TRUE(dialog->isVisible());
        Click(Child<QPushButton>(dialog, "CancBt"));
    });
    // Exactly one box: the store refusing writes from then on must not raise a second one.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, QStringLiteral("'+' is not a valid floating point value."));
    ASSERT_TRUE(whileShown.has_value()) << "nothing was stored when the box showed";
    EXPECT_TRUE(whileShown->contains(TS::Dword("Langwige", 3)));
    EXPECT_TRUE(whileShown->contains(TS::Dword("CheckPrise", 1)));
    EXPECT_TRUE(whileShown->contains(TS::Dword("GoodAnswer", 20)));
    EXPECT_TRUE(whileShown->contains(TS::Text("Prise", QStringLiteral("игра"))));
    EXPECT_FALSE(whileShown->contains(QStringLiteral("\"Delay\"")));
    EXPECT_FALSE(whileShown->contains(QStringLiteral("\"HiLevel\"")));
}

TEST_F(DialogTest, OkWhileTheAnswerIsRevealedKeepsTheContinueButton) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    Answer(WrongAnswer());
    Answer(WrongAnswer());
    // The second wrong answer reveals the solution and brings up the continue button; the answer
    // field stays disabled until that button is clicked.
    ASSERT_TRUE(NextBtn()->isVisible());
    ProgramQuiz.Random().Seed(4); // for the question OK asks
    OpenSettings([&](TForm2* dialog) { Click(Child<QPushButton>(dialog, "OkBt")); });
    // OK has already asked a new question, but the button and the disabled field belong to the
    // revealed state, which OK does not end. The click below ends it.
    EXPECT_TRUE(NextBtn()->isVisible());
    EXPECT_FALSE(Answ()->isEnabled());
    EXPECT_EQ(Label("Qwet")->text(), QStringLiteral("THIRTEEN minus NINE is "));
    Click(NextBtn());
    EXPECT_FALSE(NextBtn()->isVisible());
    EXPECT_TRUE(Answ()->isEnabled());
}

TEST_F(DialogTest, TheFileDialogFillsInTheChosenProgram) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Игры")));
    const QString program = folder.filePath(QStringLiteral("Игры/prize"));
#ifdef Q_OS_WIN
    // Makes sure the path really changes with native separators here; otherwise the comparison
    // further down could not tell whether the conversion took place.
    ASSERT_TRUE(QDir::toNativeSeparators(program).contains(QLatin1Char('\\')));
#endif
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    StartWithDialogs({TS::Dword("CheckPrise", 1)});
    OpenSettings([&](TForm2* dialog) {
        // Rejecting comes first, while the name is still empty, so it shows that a dismissed file
        // dialog fills in nothing. The second round then chooses the program.
        for (const bool choose : {false, true}) {
            // Queued before the click on FindBtn, because that click does not return until the
            // file dialog is closed; the timer fires from the event loop running inside it. This
            // is also why capturing by reference works.
            QTimer::singleShot(0, [&] {
                QWidget* modal = nullptr;
                ASSERT_TRUE(QTest::qWaitFor([&] {
                    modal = QApplication::activeModalWidget();
                    // The settings dialog is modal too and is what Qt reports until the file
                    // dialog is up, so the wait goes on until a different window is reported.
                    return modal != nullptr && modal != dialog;
                }));
                auto* files = qobject_cast<QFileDialog*>(modal);
                ASSERT_NE(files, nullptr);
                EXPECT_EQ(files->nameFilters().size(), 2);
                if (choose) {
                    files->selectFile(program);
                    // accept is protected in QFileDialog and cannot be called directly from here;
                    // as a slot it can be invoked by name.
                    QMetaObject::invokeMethod(files, "accept");
                } else {
                    files->reject();
                }
            });
            Click(Child<QPushButton>(dialog, "FindBtn"));
            // In the platform's own separators: backslashes on Windows.
            EXPECT_EQ(Child<QLineEdit>(dialog, "NamePrise")->text(),
                      choose ? QDir::toNativeSeparators(program) : QString());
        }
        Click(Child<QPushButton>(dialog, "CancBt"));
    });
}

// The language items act as one stop in the tab order: Tab goes from the selected item straight to
// the prize box, not to the next language, and Backtab returns to the selected one.
TEST_F(DialogTest, TheFocusStartsOnTheSelectedLanguageAndTabLeavesTheChoice) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    OpenSettings([&](TForm2* dialog) {
        auto* english = Child<QRadioButton>(dialog, "LangItem1");
        // The dialog's own focus widget: the one that has the focus while the dialog is active.
        EXPECT_EQ(dialog->focusWidget(), english);
        QTest::keyClick(english, Qt::Key_Space);
        EXPECT_TRUE(english->isChecked());
        QTest::keyClick(english, Qt::Key_Tab);
        EXPECT_EQ(dialog->focusWidget(), Child<QCheckBox>(dialog, "CheckPrise"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(dialog->focusWidget(), english);
        QTest::keyClick(english, Qt::Key_Escape);
    });
    EXPECT_EQ(ProgramQuiz.CurrentLanguage, 2);
}

TEST_F(DialogTest, ClosingTheDialogOtherwiseIsACancel) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    // This OK sets DialogLanguage to 2, so the 0 expected later can come only from closing the
    // dialog and is not left over from the start.
    OpenSettings([&](TForm2* dialog) { Click(Child<QPushButton>(dialog, "OkBt")); });
    ASSERT_EQ(DialogLanguage, 2);
    Answer(RightAnswer());
    OpenSettings([&](TForm2* dialog) { dialog->close(); });
    EXPECT_EQ(DialogLanguage, 0);
    // The answer was given after OK had reset the counts, so a 1 that remains shows that closing
    // did not start afresh.
    EXPECT_EQ(ProgramQuiz.CorrectAnswers, 1);
}

} // namespace
