// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's own voice beside the screen reader: what it can say goes to it alone, the rest
// to the reader as without it, and a service that never answers holds up nothing.
#include "ui/OwnVoice.h"
#include "platform/SpeechThread.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/RecordingSpeechEngine.h"
#include "ui/SpokenStatus.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

using TS = TestSettings;
using Line = TSpokenStatus::Line;
using Call = SpeechRecord::Call;

// The numbers are those the stored "Langwige" value takes in these tests: 1 asks in German, 2 in
// English. Verdicts are expected in Russian under either.
constexpr LanguageId German = 1;
constexpr LanguageId English = 2;
constexpr LanguageId Russian = 3;

// Runs the real window with an engine that only records its calls, so a test compares two sides:
// Spoken() and Hears() for what the voice got, Said() for what the reader got. Voices, Hang and
// Opens are set on the record before Start.
class OwnVoiceTest : public MainWindowTest {
protected:
    // record_ is already initialised when this body runs, although it is declared further down. A
    // test that replaces record_ must renew speech_ too, or the window would go on using the old
    // record.
    OwnVoiceTest() { speech_ = RecordingMaker(record_); }

    QString Said(Line line) const { return form_->findChild<TSpokenStatus*>()->LastSaid(line); }
    static std::string Question() { return ProgramQuiz.SpokenQuestionText(); }

    // Drops the other recorded calls, such as "open", "rate" and "cancel". Tests that care about
    // those read record_->Calls() directly.
    std::vector<Call> Spoken() const {
        std::vector<Call> said;
        for (const Call& call : record_->Calls()) {
            if (call.What == "say") {
                said.push_back(call);
            }
        }
        return said;
    }
    // Waits until the voice has been handed the call.
    bool Hears(const Call& call) const {
        // Only the newest text counts: one that has already been followed by another no longer
        // matches. If the last text is equal from the start, the wait ends at once. The expected
        // call is built before the waiting begins, so Question() in it is the question current at
        // that moment.
        return QTest::qWaitFor([&] {
            const std::vector<Call> said = Spoken();
            return !said.empty() && said.back() == call;
        });
    }

    // Shared between the test and the engine, so it stays valid for whichever of them lasts
    // longer.
    std::shared_ptr<SpeechRecord> record_ = std::make_shared<SpeechRecord>();
};

TEST_F(OwnVoiceTest, SaysTheRoundInTheQuestionsLanguageAndTheVerdictsInRussianTheReaderNothing) {
    record_->Voices = {German, English, Russian};
    Start({TS::Dword("Langwige", 1), TS::Dword("HiLevel", 0), TS::Dword("Delay", 1),
           TS::Dword("Speak", 1)});
    ASSERT_TRUE(Hears({"say", German, Question()}));
    // The back reference demands the same word on both sides of "minus", as in "eins minus eins
    // ist", which makes the result 0. Hence the "0" given below as the right answer and "1" as the
    // wrong one.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(\\p{Ll}+) (minus \\1|plus null) ist$"))
                    .match(QString::fromStdString(Question()))
                    .hasMatch())
        << Question();

    Answer(QStringLiteral("1"));
    EXPECT_TRUE(Hears({"say", Russian, "Попробуй ещё раз"})) << "its spelling for the voice";
    EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Попробуй еще раз"));
    // The second miss on the same question brings the reveal instead of another try, and the next
    // question then waits for the continue button.
    Answer(QStringLiteral("1"));
    EXPECT_TRUE(Hears({"say", Russian, ProgramQuiz.SpokenRevealText()}));
    QTest::keyClick(NextBtn(), Qt::Key_Return);
    EXPECT_TRUE(Hears({"say", German, Question()}));
    Answer(QStringLiteral("0"));
    EXPECT_TRUE(Hears({"say", German, Question()})) << "the next question, after the praise";
    const std::vector<Call> said = Spoken();
    // Guards the index below: with one entry, the unsigned size() - 2 would wrap round to a huge
    // number.
    ASSERT_GE(said.size(), 2U);
    // The question was just seen as the last text, so the praise has to be the one before it. The
    // parentheses around Call keep the macro from splitting its braces at the commas.
    EXPECT_EQ(said[said.size() - 2], (Call{"say", Russian, "Правильно"}));
    Answer(QStringLiteral("x"));
    EXPECT_TRUE(Hears({"say", Russian, "Не понял"}));

    // Each thing once: the reader was handed nothing the voice said.
    EXPECT_EQ(Said(Line::Question), QString());
    EXPECT_EQ(Said(Line::Feedback), QString());
    // It can still read the question again, in its words.
    EXPECT_EQ(Label("Qwet")->accessibleDescription(), QString::fromStdString(Question()));
    EXPECT_EQ(record_->Calls().front().What, "open");
}

TEST_F(OwnVoiceTest, ALanguageWithoutAVoiceGoesToTheReader) {
    // The choice is made for each text by its language: the German question finds no voice and
    // goes to the reader, while the Russian verdict in the same round is still spoken.
    record_->Voices = {Russian};
    Start({TS::Dword("Langwige", 1), TS::Dword("HiLevel", 0), TS::Dword("Speak", 1)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Said(Line::Question).isEmpty(); }));
    EXPECT_EQ(Said(Line::Question), QString::fromStdString(Question()));
    Answer(QStringLiteral("1"));
    EXPECT_TRUE(Hears({"say", Russian, "Попробуй ещё раз"}));
    EXPECT_EQ(Said(Line::Feedback), QString());
    for (const Call& call : Spoken()) {
        EXPECT_NE(call.Language, German) << "another language's voice never stands in";
    }
}

TEST_F(OwnVoiceTest, NoServerMeansTheReaderHearsAllAsWithoutTheVoice) {
    record_->Opens = false;
    // Voices are listed all the same, so the failed connection alone must be what sends everything
    // to the reader.
    record_->Voices = {German, English, Russian};
    Start({TS::Dword("Langwige", 2), TS::Dword("HiLevel", 0), TS::Dword("Speak", 1)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Said(Line::Question).isEmpty(); }));
    EXPECT_EQ(Said(Line::Question), QString::fromStdString(Question()));
    Answer(QStringLiteral("1"));
    // The reader gets the spelling on the label, "еще", not the "ещё" that the voice is given.
    EXPECT_EQ(Said(Line::Feedback), QStringLiteral("Попробуй еще раз"));
    EXPECT_TRUE(Spoken().empty());
}

TEST_F(OwnVoiceTest, OffOrMissingTheEngineIsNeverMade) {
    record_->Voices = {German, English, Russian};
    // Three ways of being off: no value at all, a zero, and a "1" stored as text rather than as a
    // number.
    for (const QStringList& values :
         {QStringList{TS::Dword("Langwige", 2)},
          QStringList{TS::Dword("Langwige", 2), TS::Dword("Speak", 0)},
          QStringList{TS::Dword("Langwige", 2),
                      TS::Text(QStringLiteral("Speak"), QStringLiteral("1"))}}) {
        Start(values);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Said(Line::Question).isEmpty(); }));
        EXPECT_EQ(Said(Line::Question), QString::fromStdString(Question()));
        // Something that must not happen cannot be waited for, so a short pause gives an engine
        // made late the time to show up in the count.
        QTest::qWait(50);
        form_.reset();
    }
    const std::lock_guard lock(record_->Lock);
    EXPECT_EQ(record_->Made, 0);
}

// The server never answers the connection: the child plays on, the reader says everything
// once the wait is over, and closing the window does not wait for the server either.
TEST_F(OwnVoiceTest, AServerThatNeverAnswersHoldsUpNothing) {
    record_->Voices = {German, English, Russian};
    record_->Hang = true;
    Start({TS::Dword("Langwige", 2), TS::Dword("HiLevel", 0), TS::Dword("Speak", 1)});
    EXPECT_EQ(Said(Line::Question), QString()) << "the question waits for the voices";
    Answer(QStringLiteral("1"));
    EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Попробуй еще раз"));
    // The verdict is not held back as the question is: it reaches the reader at once, while the
    // voices are still unknown.
    EXPECT_EQ(Said(Line::Feedback), QStringLiteral("Попробуй еще раз"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !Said(Line::Question).isEmpty(); }, TOwnVoice::WaitMs + 2000));
    EXPECT_EQ(Said(Line::Question), QString::fromStdString(Question()));

    const auto closing = std::chrono::steady_clock::now();
    form_.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(2));
    // Released only after the time is taken, so the window is closed while the engine is still
    // stuck. Letting it go afterwards must not bring out any text either.
    record_->Release();
    EXPECT_TRUE(Spoken().empty());
}

// Voices that come after the wait, with no screen reader listening (none is, offscreen): the
// question still shown and unanswered is said once they come; one answered meanwhile is not.
TEST_F(OwnVoiceTest, VoicesThatComeLateSayTheQuestionIfItIsStillOpen) {
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "answered meanwhile" : "still open");
        record_ = std::make_shared<SpeechRecord>();
        record_->Voices = {German, English, Russian};
        record_->Hang = true;
        speech_ = RecordingMaker(record_);
        Start({TS::Dword("Langwige", 2), TS::Dword("HiLevel", 0), TS::Dword("Speak", 1)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Said(Line::Question).isEmpty(); },
                                    TOwnVoice::WaitMs + 2000));
        ASSERT_FALSE(QAccessible::isActive());
        if (answered) {
            // A wrong answer is enough: the question stays on screen for a second try, but it no
            // longer counts as open and must not be said late.
            Answer(QStringLiteral("1"));
        }
        record_->Release();
        if (answered) {
            QTest::qWait(200);
            EXPECT_TRUE(Spoken().empty());
        } else {
            EXPECT_TRUE(Hears({"say", English, Question()}));
            QTest::qWait(50);
            EXPECT_EQ(Spoken().size(), 1U) << "once";
        }
        form_.reset();
    }
}

// The stop word while a question is being said: the voice is stopped as the window closes,
// not once the connection goes.
TEST_F(OwnVoiceTest, TheStopWordStopsTheVoiceAsTheWindowCloses) {
    record_->Voices = {German, English, Russian};
    Start({TS::Dword("Langwige", 2), TS::Dword("Speak", 1)});
    ASSERT_TRUE(Hears({"say", English, Question()}));
    Answer(QStringLiteral("stop"));
    EXPECT_FALSE(form_->isVisible());
    // form_ still exists here, so the cancel comes from the window closing and not from its
    // destruction. It reaches the engine through the speech thread, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return record_->Calls().back().What == "cancel"; }));
    EXPECT_EQ(record_->Calls().size(), 3U); // open, the question, the cancel
}

// The praise before the prize program is said to its end.
TEST_F(OwnVoiceTest, ThePraiseBeforeThePrizeIsNotCutOff) {
    record_->Voices = {German, English, Russian};
    const QString marker = QDir(settings_.Folder()).filePath(QStringLiteral("prize ran"));
    // With GoodAnswer at 1 a single right answer wins the prize. Program and marker path are each
    // quoted in the command because a path may hold spaces, as the marker's name "prize ran" does.
    Start({TS::Dword("Langwige", 2), TS::Dword("HiLevel", 0), TS::Dword("Speak", 1),
           TS::Dword("CheckPrise", 1), TS::Dword("GoodAnswer", 1), TS::Dword("Delay", 0),
           TS::Text(QStringLiteral("Prise"), QLatin1Char('"') + QStringLiteral(PRIZE_RECORDER) +
                                                 QStringLiteral("\" \"") + marker +
                                                 QLatin1Char('"'))});
    ASSERT_TRUE(Hears({"say", English, Question()}));
    Answer(QStringLiteral("0"));
    EXPECT_FALSE(form_->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000));
    form_.reset();
    const std::vector<Call> calls = record_->Calls();
    ASSERT_FALSE(calls.empty());
    // A cancel, whether from closing the window or from destroying it, would stand after the
    // praise, so the praise being last shows that none was recorded.
    EXPECT_EQ(calls.back(), (Call{"say", Russian, "Правильно"}));
}

TEST_F(OwnVoiceTest, TheVoiceSpeaksAtTheStoredRate) {
    // A rate call carries the rate in the field that otherwise holds the language. Only 1 and 2
    // stored as numbers lead to such a call; 0, the out-of-range 3, a text value and a missing
    // value leave the engine at its own rate.
    const struct {
        QString Value;
        std::vector<Call> Rate;
    } cases[] = {
        {QString(), {}},
        {TS::Dword("SpeakRate", 0), {}},
        {TS::Dword("SpeakRate", 1), {{"rate", LanguageId(SpeechRate::Slower), {}}}},
        {TS::Dword("SpeakRate", 2), {{"rate", LanguageId(SpeechRate::Faster), {}}}},
        {TS::Dword("SpeakRate", 3), {}},
        {TS::Text(QStringLiteral("SpeakRate"), QStringLiteral("1")), {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Value.toStdString());
        record_ = std::make_shared<SpeechRecord>();
        record_->Voices = {German, English, Russian};
        speech_ = RecordingMaker(record_);
        QStringList values{TS::Dword("Langwige", 2), TS::Dword("Speak", 1)};
        if (!each.Value.isEmpty()) {
            values.append(each.Value);
        }
        Start(values);
        ASSERT_TRUE(Hears({"say", English, Question()}));
        // The whole list is compared, so order counts too: for SpeakRate 1 it is open, rate
        // Slower, then the question.
        std::vector<Call> expected{{"open", 0, {}}};
        expected.insert(expected.end(), each.Rate.begin(), each.Rate.end());
        expected.push_back({"say", English, Question()});
        EXPECT_EQ(record_->Calls(), expected) << "the rate is set before the first text";
        form_.reset();
    }
}

// The speech thread says the newest text: what came while it was busy is replaced.
TEST(SpeechThreadTest, OnlyTheNewestTextWaitsWhileTheEngineIsBusy) {
    auto record = std::make_shared<SpeechRecord>();
    record->Voices = {German, Russian};
    record->Hang = true;
    // Declared outside the block so that it outlives the thread whose callback fills it. A promise
    // takes one value only, so a second report of the voices would throw.
    std::promise<SpeechVoices> known;
    {
        SpeechThread thread(RecordingMaker(record),
                            [&](const SpeechVoices& voices) { known.set_value(voices); });
        // The engine is still stuck in opening, so nothing is said yet: "два" replaces "eins",
        // Cancel drops "два", and "drei" is left as the only text waiting. As nothing was being
        // said, this Cancel does not show up in the record.
        thread.Say(German, "eins");
        thread.Say(Russian, "два");
        thread.Cancel();
        thread.Say(German, "drei");
        record->Release();
        // Blocks without running an event loop, so the callback has to come from the speech thread
        // itself.
        const SpeechVoices voices = known.get_future().get();
        EXPECT_TRUE(voices.Connected);
        EXPECT_TRUE(voices.Has(German));
        EXPECT_FALSE(voices.Has(English));
        EXPECT_TRUE(voices.Has(Russian));
        // Waits for "open" and "drei" before the block ends, since the end of the thread object
        // stops the speech and adds the final cancel.
        ASSERT_TRUE(QTest::qWaitFor([&] { return record->Calls().size() >= 2; }));
    }
    EXPECT_EQ(record->Calls(),
              (std::vector<Call>{{"open", 0, {}}, {"say", German, "drei"}, {"cancel", 0, {}}}))
        << "what it said stops when it ends";
}

} // namespace
