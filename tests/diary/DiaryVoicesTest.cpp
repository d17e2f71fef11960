// SPDX-License-Identifier: GPL-3.0-or-later
// "Говорить вслух" in the diary: the trainer's "Speak" value, and beside it which languages the
// trainer's own voice can say on this computer.
#include "diary/window/VoiceHint.h"
#include "platform/SpeechLanguage.h"
#include "quiz/Vocabulary.h"
#include "tests/diary/DiaryFixture.h"
#include "tests/ui/RecordingSpeechEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <initializer_list>

namespace {

// Tests the speech part of the diary in two layers. The VoiceHint tests feed made-up voices and
// set-ups straight to the functions that word the advice and compare whole sentences.
// DiaryVoicesTest opens the window with a recording engine: the test fills a shared record with
// voices first, then works the boxes and checks the hint, the stored settings and how many engines
// were made. The voices can arrive after the window is open, so tests wait for the hint to change.
constexpr LanguageId German = 1;
constexpr LanguageId Russian = 3;

// Every language of the table has a voice but the missing ones.
SpeechVoices Voices(bool connected, std::initializer_list<LanguageId> missing = {}) {
    SpeechVoices voices;
    voices.Connected = connected;
    voices.Languages.fill(true);
    for (const LanguageId language : missing) {
        // Language ids count from 1 and the array from 0: German, 1, clears element 0. at() throws
        // for an id outside the table.
        voices.Languages.at(language - 1) = false;
    }
    return voices;
}

// "немецкого, английского и русского": every language of the table.
QString AllLanguages() {
    QStringList names;
    for (LanguageId language = 1; language <= LanguageCount; ++language) {
        names << QString::fromUtf8(FindLanguage(language)->NameOf.data());
    }
    // The last name is joined with the word for "and", the others with commas; a single name
    // stands alone. takeLast() needs at least one language in the table.
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

SpeechSetup Linux(bool server, bool module) {
    return {false, server, module};
}

// The advice fits what is missing: the server, its module, or a voice for one language.
TEST(VoiceHint, TellsWhichLanguagesLackAVoiceAndWhatToDoAboutIt) {
    const QString windows = QString::fromUtf8(SapiVoiceInstallHint().data());
    const SpeechSetup sapi{true, true, true};
    // The sentence depends on the missing voices, on whether the engine connected and on what is
    // installed. With a voice missing on Linux, an absent module leads to advice to install its
    // package, a present one to advice to select it or add the voice. Without a connection, Linux
    // is told to install or start the server, while SAPI is treated as lacking every language.
    const struct {
        SpeechVoices Voices;
        SpeechSetup Setup;
        QString Hint;
    } cases[] = {
        {Voices(true), Linux(true, true),
         QStringLiteral("Голоса есть для %1 языков.").arg(AllLanguages())},
        {Voices(true, {German}), Linux(true, false),
         QStringLiteral("Нет голоса для немецкого языка: установите пакет "
                        "speech-dispatcher-espeak-ng.")},
        {Voices(true, {German, Russian}), Linux(true, true),
         QStringLiteral("Нет голоса для немецкого и русского языков у модуля речи, выбранного по "
                        "умолчанию: выберите модуль espeak-ng (DefaultModule espeak-ng в "
                        "speechd.conf) или установите этому модулю голос для немецкого и русского "
                        "языков.")},
        {Voices(false), Linux(false, false),
         QStringLiteral("Служба речи не установлена: установите пакеты speech-dispatcher и "
                        "speech-dispatcher-espeak-ng.")},
        {Voices(false), Linux(true, true),
         QStringLiteral("Служба речи speech-dispatcher не запускается: запустите её командой "
                        "speech-dispatcher или разрешите ей запускаться самой (DisableAutoSpawn в "
                        "speechd.conf).")},
        {Voices(true), sapi, QStringLiteral("Голоса есть для %1 языков.").arg(AllLanguages())},
        {Voices(true, {German}), sapi,
         QStringLiteral("Нет голоса для немецкого языка: установите %1.").arg(windows)},
        {Voices(false), sapi,
         QStringLiteral("Нет голоса для %1 языков: установите %2.").arg(AllLanguages(), windows)},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(VoiceHint(each.Voices, each.Setup), each.Hint);
    }
}

TEST(VoiceHint, ANameWithAHyphenIsNeverBrokenOverTwoLines) {
    // The unbroken span takes in the full stop that follows a name, and markup in the text is
    // escaped, so it shows as typed. Text without a hyphen comes back unchanged.
    EXPECT_EQ(VoiceHintRichText(QStringLiteral("установите пакеты speech-dispatcher и "
                                               "speech-dispatcher-espeak-ng. <b>")),
              QStringLiteral("установите пакеты <span style=\"white-space:nowrap\">"
                             "speech-dispatcher</span> и <span style=\"white-space:nowrap\">"
                             "speech-dispatcher-espeak-ng.</span> &lt;b&gt;"));
    EXPECT_EQ(VoiceHintRichText(QStringLiteral("Голоса есть.")), QStringLiteral("Голоса есть."));
}

class DiaryVoicesTest : public DiaryFixture {
protected:
    // Members are initialised before the constructor's body runs, so record_ exists here, and
    // speech_ is set before a test opens the window.
    DiaryVoicesTest() { speech_ = RecordingMaker(record_); }
    DiaryWindow& Open() { return OpenWindow(); }
    // As a reader hears it with the box; the label shows the same.
    QString Hint() const {
        const QString hint = Find<QCheckBox>("speakBox")->accessibleDescription();
        // The label holds rich text and the box plain text, so the plain text is converted before
        // the two are compared.
        EXPECT_EQ(Find<QLabel>("speakHint")->text(), VoiceHintRichText(hint));
        return hint;
    }
    bool HintShown() const { return !Find<QLabel>("speakHint")->isHidden(); }
    int Made() const {
        // The window stays responsive while an engine hangs, so the engine works on another thread
        // and its counter is read under the lock.
        const std::lock_guard lock(record_->Lock);
        return record_->Made;
    }

    // A voice for every language of the table but the missing one.
    void VoicesBut(LanguageId missing) {
        // VoicesBut(0) gives every language a voice, as ids begin at 1. The set is filled without
        // the lock, so this belongs before Open().
        for (LanguageId language = 1; language <= LanguageCount; ++language) {
            if (language != missing) {
                record_->Voices.insert(language);
            }
        }
    }

    std::shared_ptr<SpeechRecord> record_ = std::make_shared<SpeechRecord>();
};

TEST_F(DiaryVoicesTest, TheBoxSwitchesSpeakAndTheHintSaysWhichVoicesThereAre) {
    VoicesBut(German);
    // An unrelated setting, to show that storing Speak leaves other values as they are.
    settings_.Write({TestSettings::Dword(QStringLiteral("Repeat"), 1)});
    Open();
    auto* box = Find<QCheckBox>("speakBox");
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(Made(), 0) << "nothing is asked while the voice is off";

    box->click();
    EXPECT_TRUE(settings_.Stored()->contains(QStringLiteral("\"Speak\"=dword:00000001")))
        << settings_.Stored()->toStdString();
    EXPECT_TRUE(settings_.Stored()->contains(QStringLiteral("\"Repeat\"=dword:00000001")));
    EXPECT_TRUE(HintShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Hint().startsWith(QStringLiteral("Нет голоса")); }));
    // The set-up is that of the computer running the test, so the expected advice is worked out
    // here rather than written down.
    EXPECT_EQ(Hint(), VoiceHint(Voices(true, {German}), FindSpeechSetup()));
    EXPECT_EQ(Made(), 1);

    box->click();
    EXPECT_TRUE(settings_.Stored()->contains(QStringLiteral("\"Speak\"=dword:00000000")));
    EXPECT_FALSE(HintShown());
}

TEST_F(DiaryVoicesTest, OnAtTheStartTheVoicesAreAskedOnce) {
    VoicesBut(0);
    settings_.Write({TestSettings::Dword(QStringLiteral("Speak"), 1)});
    Open();
    EXPECT_TRUE(Find<QCheckBox>("speakBox")->isChecked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Hint().startsWith(QStringLiteral("Голоса есть")); }));
    Window().Refresh();
    Window().Refresh();
    // A second query would not show at once; this gives it time to appear before the count is
    // checked.
    QTest::qWait(50);
    EXPECT_EQ(Made(), 1);
}

// "Скорость речи" beside the box: slower, normal, faster, kept in "SpeakRate" as 1, 0, 2; a
// value this version does not know shows the normal rate and stays until one is chosen.
TEST_F(DiaryVoicesTest, TheRateBoxKeepsTheRateInSpeakRate) {
    settings_.Write({TestSettings::Dword(QStringLiteral("SpeakRate"), 7)});
    Open();
    auto* rate = Find<QComboBox>("speakRateBox");
    EXPECT_FALSE(rate->isEnabled()) << "while the voice is off";
    EXPECT_EQ(rate->currentText(), QStringLiteral("обычная"));
    Find<QCheckBox>("speakBox")->click();
    ASSERT_TRUE(rate->isEnabled());
    // Switching the voice on must not replace the unknown 7 with the normal rate shown in its
    // place.
    EXPECT_TRUE(settings_.Stored()->contains(QStringLiteral("\"SpeakRate\"=dword:00000007")))
        << settings_.Stored()->toStdString();

    // From the normal rate shown for 7, Up stores 1, Down stores 0 and Down again stores 2.
    const struct {
        Qt::Key Key;
        QString Shown;
        QString Stored;
    } steps[] = {
        {Qt::Key_Up, QStringLiteral("медленнее"), QStringLiteral("\"SpeakRate\"=dword:00000001")},
        {Qt::Key_Down, QStringLiteral("обычная"), QStringLiteral("\"SpeakRate\"=dword:00000000")},
        {Qt::Key_Down, QStringLiteral("быстрее"), QStringLiteral("\"SpeakRate\"=dword:00000002")},
    };
    rate->setFocus();
    for (const auto& step : steps) {
        QTest::keyClick(rate, step.Key);
        EXPECT_EQ(rate->currentText(), step.Shown);
        EXPECT_TRUE(settings_.Stored()->contains(step.Stored)) << settings_.Stored()->toStdString();
    }
    Window().Refresh();
    EXPECT_EQ(rate->currentText(), QStringLiteral("быстрее"));
    EXPECT_TRUE(settings_.Stored()->contains(QStringLiteral("\"Speak\"=dword:00000001")));
}

// A server that never answers: the hint gives up after the wait, and a late answer is shown.
TEST_F(DiaryVoicesTest, AServerThatNeverAnswersIsToldAfterTheWait) {
    VoicesBut(0);
    record_->Hang = true;
    settings_.Write({TestSettings::Dword(QStringLiteral("Speak"), 1)});
    Open();
    EXPECT_EQ(Hint(), QStringLiteral("Голоса проверяются…"));
    // The limit is the window's own wait plus two seconds of slack; a shorter one could end before
    // the window gives up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Hint() != QStringLiteral("Голоса проверяются…"); },
                                DiaryWindow::VoiceWaitMs + 2000));
    EXPECT_EQ(Hint(), QStringLiteral("Голоса не проверены: служба речи не отвечает."));
    // Lets the held engine answer: the late voices must replace the message that the server is
    // silent.
    record_->Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Hint().startsWith(QStringLiteral("Голоса есть")); }));
}

} // namespace
