// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SpokenStatus.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/HandOverButton.h"

#include <QAccessible>
#include <QRegularExpression>

namespace {

using TS = TestSettings;
using Line = TSpokenStatus::Line;

// What the window gives a screen reader to say, beside what it shows.
class SpokenStatusTest : public MainWindowTest {
protected:
    QString Said(Line line) const { return form_->findChild<TSpokenStatus*>()->LastSaid(line); }
    QString ShownQuestion() const { return Label("Qwet")->text().trimmed(); }

    static QAccessible::Role Role(QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->role();
    }
};

// Results up to 0: the right answer is always 0, the question one of "N minus N is".
const QRegularExpression Question(QStringLiteral("^[A-Z]+ (plus|minus) [A-Z]+ is$"));

TEST_F(SpokenStatusTest, OneRoundInTheOrderTheChildHearsIt) {
    Start({TS::Dword("Langwige", 2), TS::Dword("HiLevel", 0), TS::Dword("Delay", 1)});
    // Once the window is active, after the reader has heard the window and its focused field.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Said(Line::Question).isEmpty(); }));
    EXPECT_TRUE(Question.match(Said(Line::Question)).hasMatch())
        << Said(Line::Question).toStdString();
    EXPECT_EQ(Said(Line::Question), ShownQuestion());

    Answer(QStringLiteral("1"));
    EXPECT_EQ(Said(Line::Feedback), QStringLiteral("Попробуй еще раз"));
    Answer(QStringLiteral("1"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^НЕправильно {4}(0 \\+ 0|(\\d+) - \\2) = 0$"))
                    .match(Said(Line::Feedback))
                    .hasMatch())
        << Said(Line::Feedback).toStdString();

    QTest::keyClick(NextBtn(), Qt::Key_Return);
    EXPECT_EQ(Said(Line::Question), ShownQuestion());

    QString praise;
    QString questionDuringPause;
    const PauseWatch watch(form_.get(), [&] {
        praise = Said(Line::Feedback);
        questionDuringPause = Said(Line::Question);
    });
    const QString asked = Said(Line::Question);
    Answer(QStringLiteral("0"));
    ASSERT_TRUE(watch.Looked());
    EXPECT_EQ(praise, QStringLiteral("Правильно"));
    EXPECT_EQ(questionDuringPause, asked) << "the next question comes after the pause";
    EXPECT_EQ(Said(Line::Question), ShownQuestion());

    Answer(QString());
    EXPECT_EQ(Said(Line::Feedback), QStringLiteral("Не понял"));
}

TEST_F(SpokenStatusTest, TheStatusAreaShowsNothingAndTakesNoFocus) {
    Start({TS::Dword("Langwige", 2)});
    auto* status = form_->findChild<TSpokenStatus*>();
    EXPECT_EQ(status->size(), QSize(0, 0));
    EXPECT_EQ(status->focusPolicy(), Qt::NoFocus);
    for (const QWidget* notice : status->findChildren<QWidget*>()) {
        EXPECT_EQ(notice->size(), QSize(0, 0));
        EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_NE(status->parentWidget(), Label("Qwet")->parentWidget()) << "outside the client area";
}

TEST_F(SpokenStatusTest, RolesAReaderFinds) {
    Start({TS::Dword("Langwige", 2)});
    auto* status = form_->findChild<TSpokenStatus*>();
    EXPECT_EQ(Role(status), QAccessible::StatusBar);
    for (QWidget* notice : status->findChildren<QWidget*>()) {
        EXPECT_EQ(Role(notice), QAccessible::Notification);
    }
    for (const char* bevel : {"Bevel1", "Bevel2"}) {
        EXPECT_EQ(Role(form_->findChild<QWidget*>(QLatin1String(bevel))), QAccessible::Whitespace)
            << bevel;
    }
}

TEST_F(SpokenStatusTest, TheHandOverButtonExistsForAReaderOnlyWhileShown) {
    Start({TS::Dword("Langwige", 2)});
    auto* button = form_->findChild<THandOverButton*>(QStringLiteral("FictivBtn"));
    ASSERT_NE(button, nullptr);
    QAccessibleInterface* handOver = QAccessible::queryAccessibleInterface(button);
    EXPECT_FALSE(handOver->isValid());
    QAccessibleInterface* area = handOver->parent();
    for (int i = 0; i < area->childCount(); ++i) {
        EXPECT_NE(area->child(i), handOver) << "listed among the window's controls";
    }
    button->show();
    EXPECT_TRUE(handOver->isValid());
    button->hide();
}

} // namespace
