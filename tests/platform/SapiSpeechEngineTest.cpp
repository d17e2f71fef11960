// SPDX-License-Identifier: GPL-3.0-or-later
// The SAPI engine against a voice object of the test's own, which records what it is asked,
// and against voice tokens the test writes into the real registry (Wine's under Wine).
#include "platform/SapiSpeechEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

constexpr LanguageId German = 1;
constexpr LanguageId English = 2;
constexpr LanguageId Russian = 3;
constexpr DWORD Flags = SPF_ASYNC | SPF_PURGEBEFORESPEAK;

// The token's name, the last part of its id (Wine gives the name alone).
std::wstring TokenName(ISpObjectToken* token) {
    if (token == nullptr) {
        return L"(none)";
    }
    wchar_t* id = nullptr;
    if (FAILED(token->GetId(&id)) || id == nullptr) {
        return L"(no id)";
    }
    std::wstring name = id;
    ::CoTaskMemFree(id);
    return name.substr(name.find_last_of(L'\\') + 1);
}

// A voice object that says nothing and keeps a log of the voices it is set to and the texts it
// is handed ("Purge" for none). Like SAPI's, it reports the voice last set; GetVoice reports
// success and gives nothing until then, as SAPI may, or always with tellsVoice off. It lives on
// the test's stack, longer than the engine holding it, so counting references only keeps COM's
// rules.
class FakeVoice final : public ISpVoice {
public:
    FakeVoice() = default;
    virtual ~FakeVoice() = default;
    FakeVoice(const FakeVoice&) = delete;
    FakeVoice& operator=(const FakeVoice&) = delete;
    FakeVoice(FakeVoice&&) = delete;
    FakeVoice& operator=(FakeVoice&&) = delete;

    std::vector<std::wstring> log;
    std::vector<DWORD> speakFlags;
    ComPtr<ISpObjectToken> current;
    HRESULT setVoiceResult = S_OK;
    HRESULT speakResult = S_OK;
    HRESULT setRateResult = S_OK;
    bool tellsVoice = true;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (riid == IID_IUnknown || riid == IID_ISpNotifySource || riid == IID_ISpEventSource ||
            riid == IID_ISpVoice) {
            *object = static_cast<ISpVoice*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }

    HRESULT STDMETHODCALLTYPE SetVoice(ISpObjectToken* token) override {
        log.push_back(L"SetVoice " + TokenName(token));
        if (SUCCEEDED(setVoiceResult)) {
            current = token;
        }
        return setVoiceResult;
    }
    HRESULT STDMETHODCALLTYPE GetVoice(ISpObjectToken** token) override {
        if (token == nullptr) {
            return E_POINTER;
        }
        *token = tellsVoice ? current.Get() : nullptr;
        if (*token != nullptr) {
            (*token)->AddRef();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Speak(LPCWSTR text, DWORD flags, ULONG* stream) override {
        log.push_back(text != nullptr ? L"Speak " + std::wstring(text) : L"Purge");
        speakFlags.push_back(flags);
        if (stream != nullptr) {
            *stream = 1;
        }
        return speakResult;
    }

    // Nothing else is any use to the engine.
    HRESULT STDMETHODCALLTYPE SetNotifySink(ISpNotifySink*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetNotifyWindowMessage(HWND, UINT, WPARAM, LPARAM) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetNotifyCallbackFunction(SPNOTIFYCALLBACK*, WPARAM,
                                                        LPARAM) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetNotifyCallbackInterface(ISpNotifyCallback*, WPARAM,
                                                         LPARAM) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetNotifyWin32Event() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE WaitForNotifyEvent(DWORD) override { return E_NOTIMPL; }
    HANDLE STDMETHODCALLTYPE GetNotifyEventHandle() override { return nullptr; }
    HRESULT STDMETHODCALLTYPE SetInterest(ULONGLONG, ULONGLONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetEvents(ULONG, SPEVENT*, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetInfo(SPEVENTSOURCEINFO*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOutput(IUnknown*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOutputObjectToken(ISpObjectToken**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOutputStream(ISpStreamFormat**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Pause() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Resume() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SpeakStream(IStream*, DWORD, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetStatus(SPVOICESTATUS*, LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Skip(LPCWSTR, LONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetPriority(SPVPRIORITY) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPriority(SPVPRIORITY*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetAlertBoundary(SPEVENTENUM) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAlertBoundary(SPEVENTENUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetRate(LONG rate) override {
        log.push_back(L"SetRate " + std::to_wstring(rate));
        return setRateResult;
    }
    HRESULT STDMETHODCALLTYPE GetRate(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetVolume(USHORT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVolume(USHORT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE WaitUntilDone(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSyncSpeakTimeout(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSyncSpeakTimeout(ULONG*) override { return E_NOTIMPL; }
    HANDLE STDMETHODCALLTYPE SpeakCompleteEvent() override { return nullptr; }
    HRESULT STDMETHODCALLTYPE IsUISupported(LPCWSTR, void*, ULONG, BOOL*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DisplayUI(HWND, LPCWSTR, LPCWSTR, void*, ULONG) override {
        return E_NOTIMPL;
    }

private:
    ULONG references_ = 1;
};

// A token category of the test's own in the current user's registry: its voices, each with
// its "Language" attribute, or none where the attribute is null.
class VoiceCategory {
public:
    struct Offered {
        const wchar_t* name;
        const wchar_t* language;
    };

    VoiceCategory(const wchar_t* name, const std::vector<Offered>& voices)
        : key_(L"Software\\TrimbolaVoiceTest" + std::to_wstring(::GetCurrentProcessId()) + L"\\" +
               name) {
        for (const auto& voice : voices) {
            const std::wstring token = key_ + L"\\Tokens\\" + voice.name;
            HKEY key = nullptr;
            const std::wstring path = voice.language != nullptr ? token + L"\\Attributes" : token;
            EXPECT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE,
                                        nullptr, &key, nullptr),
                      ERROR_SUCCESS);
            if (voice.language != nullptr) {
                const std::wstring value = voice.language;
                EXPECT_EQ(
                    ::RegSetValueExW(key, L"Language", 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
                    ERROR_SUCCESS);
            }
            ::RegCloseKey(key);
        }
    }
    ~VoiceCategory() {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
        ::RegDeleteKeyW(HKEY_CURRENT_USER, key_.substr(0, key_.find_last_of(L'\\')).c_str());
    }
    VoiceCategory(const VoiceCategory&) = delete;
    VoiceCategory& operator=(const VoiceCategory&) = delete;
    VoiceCategory(VoiceCategory&&) = delete;
    VoiceCategory& operator=(VoiceCategory&&) = delete;

    [[nodiscard]] std::wstring Id() const { return L"HKEY_CURRENT_USER\\" + key_; }

    // A token of the category as SAPI reads it, a new object for each call.
    [[nodiscard]] ComPtr<ISpObjectToken> Token(const std::wstring& name) const {
        ComPtr<ISpObjectTokenCategory> category;
        ComPtr<IEnumSpObjectTokens> tokens;
        if (FAILED(::CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL,
                                      IID_ISpObjectTokenCategory,
                                      reinterpret_cast<void**>(category.GetAddressOf()))) ||
            FAILED(category->SetId(Id().c_str(), FALSE)) ||
            FAILED(category->EnumTokens(nullptr, nullptr, &tokens))) {
            return {};
        }
        ComPtr<ISpObjectToken> token;
        ULONG fetched = 0;
        while (tokens->Next(1, &token, &fetched) == S_OK) {
            if (TokenName(token.Get()) == name) {
                return token;
            }
            token.Reset();
        }
        return {};
    }

private:
    std::wstring key_;
};

// Listed by name, as the registry keeps them: British English comes before American.
const std::vector<VoiceCategory::Offered> SomeVoices = {
    {L"Hazel", L"809"}, {L"Hedda", L"407"}, {L"Nameless", nullptr}, {L"Zira", L"409;9"}};

class SapiSpeechEngineTest : public testing::Test {
protected:
    // The test's thread stays in COM while it reads tokens itself; the engine joins it again.
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    }
    void TearDown() override {
        fake.current.Reset(); // while COM, which made it, is still there
        ::CoUninitialize();
    }

    SapiSpeechEngine::VoiceMaker Maker() {
        return [this](ISpVoice** voice) {
            *voice = &fake;
            fake.AddRef();
            return S_OK;
        };
    }

    FakeVoice fake;
    VoiceCategory category{L"Voices", SomeVoices};
};

TEST_F(SapiSpeechEngineTest, HasAVoiceForTheLanguagesItsTokensName) {
    SapiSpeechEngine engine(Maker(), category.Id());
    EXPECT_FALSE(engine.HasVoice(German)) << "before Open";
    ASSERT_TRUE(engine.Open());
    EXPECT_TRUE(engine.HasVoice(German));
    EXPECT_TRUE(engine.HasVoice(English));
    EXPECT_FALSE(engine.HasVoice(Russian));
    EXPECT_FALSE(engine.HasVoice(0));
    EXPECT_FALSE(engine.HasVoice(4));
    EXPECT_TRUE(fake.log.empty()) << "opening says nothing";
}

TEST_F(SapiSpeechEngineTest, SaysEachTextInItsLanguagesVoiceCuttingOffTheLastOne) {
    SapiSpeechEngine engine(Maker(), category.Id());
    ASSERT_TRUE(engine.Open());
    EXPECT_TRUE(engine.Say(German, "fünf minus fünf ist"));
    EXPECT_TRUE(engine.Say(German, "zwölf plus null ist"));
    EXPECT_TRUE(engine.Say(English, "twelve minus three is"));
    const std::vector<std::wstring> expected = {
        L"Purge",
        L"SetVoice Hedda",
        L"Speak fünf minus fünf ist",
        L"Speak zwölf plus null ist", // the voice is already set
        L"Purge",
        L"SetVoice Zira",
        L"Speak twelve minus three is",
    };
    EXPECT_EQ(fake.log, expected);
    EXPECT_EQ(fake.speakFlags, std::vector<DWORD>(fake.speakFlags.size(), Flags));
}

TEST_F(SapiSpeechEngineTest, ALanguageWithoutAVoiceStaysSilent) {
    SapiSpeechEngine engine(Maker(), category.Id());
    ASSERT_TRUE(engine.Open());
    EXPECT_FALSE(engine.Say(Russian, "семь плюс два будет"));
    EXPECT_FALSE(engine.Say(0, "seven"));
    EXPECT_TRUE(fake.log.empty()) << "no other language's voice, no purge";
}

// Wine's voice object: its default voice is the only one, it cannot be set, and Speak fails.
TEST_F(SapiSpeechEngineTest, AFailingVoiceObjectIsAbsorbedAndNeverSpeaksInAnotherVoice) {
    fake.current = category.Token(L"Zira"); // another object than the engine's own token
    ASSERT_TRUE(fake.current);
    fake.setVoiceResult = E_NOTIMPL;
    fake.speakResult = E_NOTIMPL;
    SapiSpeechEngine engine(Maker(), category.Id());
    ASSERT_TRUE(engine.Open());
    EXPECT_FALSE(engine.Say(English, "twelve"));
    EXPECT_FALSE(engine.Say(English, "Twelve"));
    EXPECT_FALSE(engine.Say(German, "zwölf"));
    const std::vector<std::wstring> expected = {
        L"Speak twelve", L"Speak Twelve", // tried again: a failure changes nothing
        L"Purge", L"SetVoice Hedda",      // fails: the German text is not said in Zira's voice
    };
    EXPECT_EQ(fake.log, expected);
}

// Wine's voice object again, with its one voice: GetVoice gives a token without an id, yet with
// one voice there is no other it could speak with.
TEST_F(SapiSpeechEngineTest, TheOnlyVoiceIsTheOneSpokenWithWhenTheObjectDoesNotTell) {
    const VoiceCategory wine(L"Wine", {{L"Wine Default Voice", L"409"}});
    ASSERT_TRUE(
        SUCCEEDED(::CoCreateInstance(CLSID_SpObjectToken, nullptr, CLSCTX_ALL, IID_ISpObjectToken,
                                     reinterpret_cast<void**>(fake.current.GetAddressOf()))));
    fake.setVoiceResult = E_NOTIMPL;
    fake.speakResult = E_NOTIMPL;
    SapiSpeechEngine engine(Maker(), wine.Id());
    ASSERT_TRUE(engine.Open());
    EXPECT_FALSE(engine.HasVoice(German));
    EXPECT_FALSE(engine.Say(English, "twelve"));
    EXPECT_FALSE(engine.Say(German, "zwölf"));
    EXPECT_EQ(fake.log, std::vector<std::wstring>{L"Speak twelve"});
}

// Of several voices, the one the object speaks with is unknown until one was set.
TEST_F(SapiSpeechEngineTest, AnObjectThatNeverTellsItsVoiceIsSetOnceForEachChange) {
    fake.tellsVoice = false;
    SapiSpeechEngine engine(Maker(), category.Id());
    ASSERT_TRUE(engine.Open());
    fake.setVoiceResult = E_FAIL;
    EXPECT_FALSE(engine.Say(English, "twelve"));
    fake.setVoiceResult = S_OK;
    EXPECT_TRUE(engine.Say(English, "twelve"));
    EXPECT_TRUE(engine.Say(English, "eleven"));
    EXPECT_TRUE(engine.Say(German, "elf"));
    const std::vector<std::wstring> expected = {
        L"Purge", L"SetVoice Zira", // fails: not said
        L"Purge", L"SetVoice Zira",  L"Speak twelve", L"Speak eleven",
        L"Purge", L"SetVoice Hedda", L"Speak elf",
    };
    EXPECT_EQ(fake.log, expected);
}

TEST_F(SapiSpeechEngineTest, CancelPurgesOurVoiceOnly) {
    SapiSpeechEngine engine(Maker(), category.Id());
    engine.Cancel(); // before Open: nothing to stop
    ASSERT_TRUE(engine.Open());
    engine.Cancel();
    EXPECT_EQ(fake.log, std::vector<std::wstring>{L"Purge"});
    EXPECT_EQ(fake.speakFlags, std::vector<DWORD>{Flags});
}

// SAPI's rates run from -10 to 10; the normal rate leaves the voice's own, as the user set it.
TEST_F(SapiSpeechEngineTest, TheRateIsSetOnOurVoiceObject) {
    SapiSpeechEngine engine(Maker(), category.Id());
    engine.SetRate(SpeechRate::Slower); // before Open: nothing to set
    ASSERT_TRUE(engine.Open());
    engine.SetRate(SpeechRate::Slower);
    engine.SetRate(SpeechRate::Normal);
    engine.SetRate(SpeechRate::Faster);
    fake.setRateResult = E_NOTIMPL; // a voice object without rates speaks at its own
    engine.SetRate(SpeechRate::Slower);
    EXPECT_TRUE(engine.Say(German, "fünf"));
    const std::vector<std::wstring> expected = {
        L"SetRate -3", L"SetRate 3", L"SetRate -3", L"Purge", L"SetVoice Hedda", L"Speak fünf",
    };
    EXPECT_EQ(fake.log, expected);
}

TEST_F(SapiSpeechEngineTest, TextThatIsNotUtf8IsNotSaid) {
    SapiSpeechEngine engine(Maker(), category.Id());
    ASSERT_TRUE(engine.Open());
    EXPECT_FALSE(engine.Say(German, "f\xfcnf"));
    EXPECT_FALSE(engine.Say(German, ""));
    EXPECT_TRUE(fake.log.empty());
}

TEST_F(SapiSpeechEngineTest, WithoutAVoiceObjectNothingOpens) {
    const struct {
        const char* what;
        HRESULT result;
        bool gives;
    } cases[] = {
        {"the object cannot be made", REGDB_E_CLASSNOTREG, false},
        {"success and no object", S_OK, false},
    };
    for (const auto& c : cases) {
        SapiSpeechEngine engine(
            [&](ISpVoice** voice) {
                *voice = nullptr;
                return c.result;
            },
            category.Id());
        EXPECT_FALSE(engine.Open()) << c.what;
        EXPECT_FALSE(engine.HasVoice(English)) << c.what;
        EXPECT_FALSE(engine.Say(English, "twelve")) << c.what;
        engine.Cancel();
    }
}

TEST_F(SapiSpeechEngineTest, ACategoryThatIsNotThereOffersNoVoice) {
    SapiSpeechEngine engine(Maker(), category.Id() + L"Elsewhere");
    ASSERT_TRUE(engine.Open());
    for (const LanguageId language : {German, English, Russian}) {
        EXPECT_FALSE(engine.HasVoice(language));
        EXPECT_FALSE(engine.Say(language, "..."));
    }
    EXPECT_TRUE(fake.log.empty());
}

// Whether the thread is in COM after its own start and after the engine: the answer to a
// second CoInitializeEx for a single-threaded apartment.
TEST_F(SapiSpeechEngineTest, LeavesComOnlyWhereItJoinedIt) {
    const struct {
        const char* what;
        bool threadJoinsFirst;
        HRESULT after;
    } cases[] = {
        {"a thread outside COM is left outside", false, S_OK},
        {"a single-threaded apartment is kept", true, S_FALSE},
    };
    for (const auto& c : cases) {
        HRESULT after = E_FAIL;
        bool spoke = false;
        std::thread speech([&] {
            if (c.threadJoinsFirst) {
                ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            }
            {
                SapiSpeechEngine engine(Maker(), category.Id());
                spoke = engine.Open() && engine.Say(English, "twelve");
            }
            after = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            ::CoUninitialize();
            if (c.threadJoinsFirst) {
                ::CoUninitialize();
            }
        });
        speech.join();
        EXPECT_TRUE(spoke) << c.what;
        EXPECT_EQ(after, c.after) << c.what;
    }
}

} // namespace
