// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SapiSpeechEngine.h"

#include "platform/VoiceChoice.h"

#include <climits>
#include <utility>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

// Speak with these never waits, and cuts off whatever this voice object was still saying;
// other programs' voices are other objects and go on.
constexpr DWORD kSpeakFlags = SPF_ASYNC | SPF_PURGEBEFORESPEAK;
// Of SAPI's -10 to 10, the same change of pace as on speech-dispatcher.
constexpr LONG kRateStep = 3;

// A string SAPI allocated, freed with it.
class TaskString {
public:
    TaskString() = default;
    ~TaskString() { ::CoTaskMemFree(text_); }
    TaskString(const TaskString&) = delete;
    TaskString& operator=(const TaskString&) = delete;
    TaskString(TaskString&&) = delete;
    TaskString& operator=(TaskString&&) = delete;
    wchar_t** Out() { return &text_; }
    // Empty when SAPI reported success and gave nothing.
    [[nodiscard]] std::wstring Text() const { return text_ != nullptr ? text_ : L""; }

private:
    wchar_t* text_ = nullptr;
};

std::optional<std::wstring> Wide(const std::string& utf8) {
    if (utf8.size() > INT_MAX) {
        return std::nullopt;
    }
    const int size = static_cast<int>(utf8.size());
    const int wideSize =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (wideSize <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(),
                              wideSize) != wideSize) {
        return std::nullopt;
    }
    return wide;
}

// The attribute holds hexadecimal codes: anything else in it can only make them unreadable.
std::string Ascii(const std::wstring& text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (const wchar_t c : text) {
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return ascii;
}

std::wstring LanguageAttribute(ISpObjectToken& token) {
    ComPtr<ISpDataKey> attributes;
    if (FAILED(token.OpenKey(L"Attributes", &attributes)) || !attributes) {
        return {};
    }
    TaskString language;
    if (FAILED(attributes->GetStringValue(L"Language", language.Out()))) {
        return {};
    }
    return language.Text();
}

std::wstring TokenId(ISpObjectToken& token) {
    TaskString id;
    if (FAILED(token.GetId(id.Out()))) {
        return {};
    }
    return id.Text();
}

bool SameId(const std::wstring& a, const std::wstring& b) {
    return !a.empty() && ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

HRESULT MakeSystemVoice(ISpVoice** voice) {
    return ::CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                              reinterpret_cast<void**>(voice));
}

} // namespace

SapiSpeechEngine::Apartment::Apartment() {
    const HRESULT result = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    joined_ = SUCCEEDED(result); // S_FALSE too: already a member, and counted again
    // A thread of another apartment still has COM; it is just not ours to leave.
    usable_ = joined_ || result == RPC_E_CHANGED_MODE;
}

SapiSpeechEngine::Apartment::~Apartment() {
    if (joined_) {
        ::CoUninitialize();
    }
}

SapiSpeechEngine::SapiSpeechEngine() : SapiSpeechEngine(MakeSystemVoice, SPCAT_VOICES) {}

SapiSpeechEngine::SapiSpeechEngine(VoiceMaker makeVoice, std::wstring voiceCategory)
    : makeVoice_(std::move(makeVoice)), voiceCategory_(std::move(voiceCategory)) {}

SapiSpeechEngine::~SapiSpeechEngine() {
    voices_ = {};
    voice_.Reset();
    apartment_.reset();
}

bool SapiSpeechEngine::Open() {
    if (voice_) {
        return true;
    }
    apartment_.emplace();
    if (!apartment_->Usable()) {
        apartment_.reset();
        return false;
    }
    ComPtr<ISpVoice> voice;
    if (FAILED(makeVoice_(&voice)) || !voice) {
        apartment_.reset();
        return false;
    }
    voice_ = std::move(voice);
    FindVoices();
    return true;
}

void SapiSpeechEngine::FindVoices() {
    ComPtr<ISpObjectTokenCategory> category;
    ComPtr<IEnumSpObjectTokens> tokens;
    if (FAILED(::CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL,
                                  IID_ISpObjectTokenCategory,
                                  reinterpret_cast<void**>(category.GetAddressOf()))) ||
        !category || FAILED(category->SetId(voiceCategory_.c_str(), FALSE)) ||
        FAILED(category->EnumTokens(nullptr, nullptr, &tokens)) || !tokens) {
        return;
    }
    std::vector<Voice> offered;
    std::vector<std::string> languages;
    while (true) {
        ComPtr<ISpObjectToken> token;
        ULONG fetched = 0;
        if (tokens->Next(1, &token, &fetched) != S_OK || fetched != 1 || !token) {
            break;
        }
        languages.push_back(Ascii(LanguageAttribute(*token.Get())));
        std::wstring id = TokenId(*token.Get());
        offered.push_back({std::move(token), std::move(id)});
    }
    if (offered.size() == 1) {
        knownVoice_ = offered.front().id;
    }
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (const auto taken = ChooseVoice(languages, static_cast<LanguageId>(i + 1))) {
            voices_[i] = offered[*taken];
        }
    }
}

const SapiSpeechEngine::Voice* SapiSpeechEngine::VoiceFor(LanguageId language) const {
    if (!voice_ || language < 1 || language > voices_.size() || !voices_[language - 1]) {
        return nullptr;
    }
    return &*voices_[language - 1];
}

bool SapiSpeechEngine::HasVoice(LanguageId language) {
    return VoiceFor(language) != nullptr;
}

// Whether the voice object already speaks with the voice: then it need not be set, which also
// spares a call that some SAPI implementations (Wine's) do not have.
bool SapiSpeechEngine::IsCurrent(const Voice& voice) const {
    ComPtr<ISpObjectToken> current;
    if (SUCCEEDED(voice_->GetVoice(&current)) && current) {
        if (current.Get() == voice.token.Get()) {
            return true;
        }
        if (const std::wstring id = TokenId(*current.Get()); !id.empty()) {
            return SameId(id, voice.id);
        }
    }
    // Success with no token, or a token without an id (Wine's), tells nothing.
    return SameId(knownVoice_, voice.id);
}

bool SapiSpeechEngine::Say(LanguageId language, const std::string& text) {
    const Voice* const voice = VoiceFor(language);
    if (voice == nullptr) {
        return false;
    }
    const auto wide = Wide(text);
    if (!wide) {
        return false;
    }
    if (!IsCurrent(*voice)) {
        // A new voice is taken between utterances, so ours is stopped first.
        Cancel();
        if (FAILED(voice_->SetVoice(voice->token.Get()))) {
            return false;
        }
        knownVoice_ = voice->id;
    }
    return SUCCEEDED(voice_->Speak(wide->c_str(), kSpeakFlags, nullptr));
}

void SapiSpeechEngine::Cancel() {
    if (voice_) {
        // Nothing to say but the purge; a failure leaves nothing else to do.
        static_cast<void>(voice_->Speak(nullptr, kSpeakFlags, nullptr));
    }
}

void SapiSpeechEngine::SetRate(SpeechRate rate) {
    if (voice_ && rate != SpeechRate::Normal) {
        // A voice object that cannot change its rate speaks at its own.
        static_cast<void>(voice_->SetRate(rate == SpeechRate::Slower ? -kRateStep : kRateStep));
    }
}

std::unique_ptr<SpeechEngine> MakeSpeechEngine() {
    return std::make_unique<SapiSpeechEngine>();
}
