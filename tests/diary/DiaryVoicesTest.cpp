// SPDX-License-Identifier: GPL-3.0-or-later
// "Говорить вслух" in the diary: the trainer's "Speak" value, and beside it which languages the
// trainer's own voice can say on this computer.
#include "diary/window/VoiceHint.h"
#include "platform/SpeechLanguage.h"
#include "tests/diary/DiaryFixture.h"
#include "tests/ui/RecordingSpeechEngine.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

namespace {

constexpr LanguageId German = 1;
constexpr LanguageId English = 2;
constexpr LanguageId Russian = 3;

SpeechVoices Voices(bool connected, std::array<bool, 3> languages) {
    SpeechVoices voices;
    voices.Connected = connected;
    voices.Languages = languages;
    return voices;
}

TEST(VoiceHint, NamesTheLanguagesWithoutAVoiceAndWhatToInstall) {
    const QString install = QString::fromUtf8(VoiceInstallHint().data());
    const struct {
        SpeechVoices Voices;
        QString Hint;
    } cases[] = {
        {Voices(true, {true, true, true}),
         QStringLiteral("Голоса есть для немецкого, английского и русского языков.")},
        {Voices(true, {false, true, true}),
         QStringLiteral("Нет голоса для немецкого языка: установите %1.").arg(install)},
        {Voices(true, {false, true, false}),
         QStringLiteral("Нет голоса для немецкого и русского языков: установите %1.").arg(install)},
        {Voices(false, {true, true, true}),
         QStringLiteral("Нет голоса для немецкого, английского и русского языков: установите %1.")
             .arg(install)},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(VoiceHint(each.Voices), each.Hint);
    }
}

class DiaryVoicesTest : public DiaryFixture {
protected:
    DiaryVoicesTest() { speech_ = RecordingMaker(record_); }
    DiaryWindow& Open() { return OpenWindow(); }
    QString Hint() const { return Find<QLabel>("speakHint")->text(); }
    bool HintShown() const { return !Find<QLabel>("speakHint")->isHidden(); }
    int Made() const {
        const std::lock_guard lock(record_->Lock);
        return record_->Made;
    }

    std::shared_ptr<SpeechRecord> record_ = std::make_shared<SpeechRecord>();
};

TEST_F(DiaryVoicesTest, TheBoxSwitchesSpeakAndTheHintSaysWhichVoicesThereAre) {
    record_->Voices = {English, Russian};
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
    EXPECT_EQ(Hint(), QStringLiteral("Нет голоса для немецкого языка: установите %1.")
                          .arg(QString::fromUtf8(VoiceInstallHint().data())));
    EXPECT_EQ(box->accessibleDescription(), Hint()) << "a reader hears it with the box";
    EXPECT_EQ(Made(), 1);

    box->click();
    EXPECT_TRUE(settings_.Stored()->contains(QStringLiteral("\"Speak\"=dword:00000000")));
    EXPECT_FALSE(HintShown());
}

TEST_F(DiaryVoicesTest, OnAtTheStartTheVoicesAreAskedOnce) {
    record_->Voices = {German, English, Russian};
    settings_.Write({TestSettings::Dword(QStringLiteral("Speak"), 1)});
    Open();
    EXPECT_TRUE(Find<QCheckBox>("speakBox")->isChecked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Hint().startsWith(QStringLiteral("Голоса есть")); }));
    Window().Refresh();
    Window().Refresh();
    QTest::qWait(50);
    EXPECT_EQ(Made(), 1);
}

} // namespace
