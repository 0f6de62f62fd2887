#include "runtime/speech/speech.h"

#include "platform/path.h"
#include "runtime/speech/text_pieces.h"
#include "text/strings.h"
#include "tts/number_words.h"

#include <random>

namespace quelmar::runtime {
namespace {

constexpr char silence = '\x80';

/// Two milliseconds of noise.
std::string buildClick() {
    std::string samples(100, silence);
    std::minstd_rand noise;
    std::generate_n(samples.begin(), 25, [&] { return static_cast<char>(128 + noise() % 60); });
    return samples;
}

/// A triangle wave of 1378 Hz, which ends at rest so as not to click.
std::string buildBeep() {
    std::string samples;
    while (samples.size() < 512)
        samples += "\x80\x70\x60\x50\x40\x50\x60\x70";
    samples.back() = silence;
    return samples;
}

} // namespace

/// Spans a call that says something, however many others it makes, so that the keys that come meanwhile are known
/// to answer it.
class Speech::Saying {
public:
    explicit Saying(Speech& speech) : speech_(speech) {
        if (speech_.sayingDepth_++ == 0)
            speech_.noteWhenKeysCame();
    }
    ~Saying() {
        if (--speech_.sayingDepth_ == 0)
            speech_.noteKeysTypedWhileSaying();
    }
    Saying(const Saying&) = delete;
    Saying& operator=(const Saying&) = delete;

private:
    Speech& speech_;
};

Speech::Speech(const SpeechDevices& devices)
    : devices_(devices), console_(devices.console), player_(devices.player), clickSamples_(buildClick()) {}

void Speech::initSpeech(int level, std::string_view promptDirectory) {
    const auto& settings = devices_.settingsFile;
    level = chooseSpeedLevel(settings, level);
    profile_ = loadSpeedProfile(settings, level);
    promptDir_ = promptDirectory;
    letterDir_ = settings.readDirect("TRADUTOR", "DIRLETRAS", R"(c:\zelvin\som\letras)");
    openBuiltinVoice();
    if (setAndNotN(settings.readOrbeloIni("TRADUTOR", "SAPI")))
        server_ = startSpeechServer(devices_, loadServerChoice(settings, level), [this](std::string_view message) {
            // A box is for eyes. No server has started, so the built-in voice says it first.
            speakText(message);
            console_.window().showMessageBox(message);
        });
}

/// Also when a server is to speak: it may fail to start, and the program is of no use without a voice.
void Speech::openBuiltinVoice() {
    const auto diphoneDir = devices_.settingsFile.readDirect("TRADUTOR", "DIRDIFONES", R"(c:\zelvin\som\difones)");
    auto voice = builtin::openDiphoneSynth(devices_.files, {letterDir_, diphoneDir, profile_.voiceDbName});
    if (!voice) {
        console_.writeLine("Erro de inicialização: "_l1, std::to_string(static_cast<int>(voice.error())));
        console_.writeLine("Banco de dados de voz: ", profile_.voiceDbName);
        console_.readConsoleLine();
        throw ProgramEnd{1}; // Whoever started the program learns that it failed.
    }
    voice_.emplace(*std::move(voice)).synthesizer.setDiphoneCuts(profile_.cuts);
}

void Speech::shutDownSpeech() {
    waitWhileSpeaking();
    server_.reset();
    voice_.reset();
}

void Speech::restartSpeech(int level) {
    shutDownSpeech();
    initSpeech(level, std::string(promptDir_));
}

void Speech::speakText(std::string_view text) {
    const Saying saying(*this);
    if (server_)
        waitWhileSpeaking();
    if (server_ && !server_->hasDied()) {
        if (console_.isKeyWaiting())
            return;
        speechPending_ = true;
        return server_->speakOnServer(tts::withFractionsInWords(text));
    }
    for (const auto& piece : cutIntoPieces(text)) {
        if (console_.isKeyWaiting())
            return stopSpeech();
        speakPiece(piece);
    }
}

void Speech::speakPiece(const TextPiece& piece) {
    switch (piece.kind) {
    case TextPiece::Kind::Words: return speakWords(piece.text);
    case TextPiece::Kind::Number: return speakNumberWords(convertNumberToWords(std::stoull(piece.text)));
    case TextPiece::Kind::Spelled: return spellText(piece.text);
    case TextPiece::Kind::Prompt: return playPrompt(piece.text);
    case TextPiece::Kind::Click: return playClick();
    case TextPiece::Kind::CommaPause: return pauseSpeech(profile_.commaPauseMs);
    case TextPiece::Kind::ColonPause: return pauseSpeech(profile_.colonPauseMs);
    case TextPiece::Kind::PeriodPause: return pauseSpeech(profile_.periodPauseMs);
    }
}

void Speech::speakWords(std::string_view words) {
    if (!voice_)
        return;
    voice_->synthesizer.speakPhonemes(transcribe(words), [this](std::string_view samples) {
        playSamplesAndWait(samples, profile_.tuning);
        return !console_.isKeyWaiting();
    });
}

std::string Speech::transcribe(std::string_view words) const {
    return voice_.value().transcriber.transcribeForDiphones(words);
}

/// The mark's own recording makes most of the pause: the settings' values are in fiftieths of what is waited.
void Speech::pauseSpeech(int milliseconds) {
    console_.waitForKey(std::chrono::milliseconds(milliseconds / 50));
}

void Speech::spellText(std::string_view text) {
    const Saying saying(*this);
    for (const char character : text) {
        speakCharSound(character);
        if (console_.isKeyWaiting())
            return;
    }
}

void Speech::speakCharSound(char character) {
    const Saying saying(*this);
    playFile(letterPath("_" + std::to_string(text::codeOf(character))), profile_.tuning);
}

void Speech::playPrompt(std::string_view key) {
    const Saying saying(*this);
    playFile(promptPath(key), profile_.tuning);
}

bool Speech::hasPromptFile(std::string_view key) const {
    return !key.empty() && devices_.files.exists(promptPath(key));
}

void Speech::speakPromptOr(std::string_view key, std::string_view text) {
    if (hasPromptFile(key))
        playPrompt(key);
    else
        speakText(text);
}

void Speech::speakNumberWords(std::string_view words, Gender gender) {
    const Saying saying(*this);
    waitPendingSpeech();
    for (const auto& key : numberRecordings(words, gender)) {
        const auto image = devices_.files.readFile(letterPath(key)).valueOr({});
        if (const auto sound = platform::parseRiffImage(image))
            player_.playPcmData(sound->format, sound->samples, profile_.tuning);
    }
    waitWhileSpeaking();
}

void Speech::playClick() {
    const Saying saying(*this);
    playSamplesAndWait(clickSamples_, {.waveFastRate = profile_.tuning.waveFastRate});
}

void Speech::playBeep() {
    noteWhenKeysCame();
    console_.keyboard().dropKeysPressedUpTo(silentUpTo_);
    playSamplesAndWait(buildBeep(), profile_.tuning);
}

void Speech::startProgressClick() {
    player_.playIfIdle({}, clickSamples_);
}

void Speech::startProgressBeep() {
    player_.playIfIdle({}, buildBeep());
}

void Speech::playDtmf(std::string_view digits) {
    const Saying saying(*this);
    using namespace std::chrono_literals;
    for (const char digit : digits) {
        if (digit == ',')
            console_.waitForKey(1000ms);
        if (!text::isDigit(digit) && digit != '#' && digit != '*')
            continue;
        // Played faster, a tone would be another pitch, and so no digit.
        playFile(letterPath(std::string("dtmf_") + (digit == '*' ? 'X' : digit)), {});
        console_.waitForKey(100ms);
    }
}

bool Speech::isSpeaking() {
    if (console_.isKeyWaiting()) {
        if (server_ && server_->isServerSpeaking())
            noteKeysTypedWhileSaying();
        stopSpeech();
        return false;
    }
    return player_.isWavePlaying() || (server_ && server_->isServerSpeaking());
}

void Speech::waitWhileSpeaking() {
    while (isSpeaking())
        console_.waitMessage();
}

void Speech::stopSpeech() {
    player_.stopWave();
    if (server_)
        server_->silenceServer();
}

/// As something begins to be said, and at the beep: the keys that wait then were typed while all was silent, unless
/// the first of them is known to answer what was said before, or a speech server still says it after its call.
void Speech::noteWhenKeysCame() {
    const auto& keyboard = console_.keyboard();
    if (console_.isKeyWaiting() && server_ && server_->isServerSpeaking())
        noteKeysTypedWhileSaying();
    else if (keyboard.firstWaitingPress() > answeredUpTo_)
        silentUpTo_ = keyboard.pressCount();
}

/// Leaves the keys alone, so that it may run on the way out of a call.
void Speech::noteKeysTypedWhileSaying() {
    const auto& keyboard = console_.keyboard();
    if (!keyboard.queue().empty() && keyboard.firstWaitingPress() > silentUpTo_)
        answeredUpTo_ = keyboard.pressCount();
}

void Speech::waitPendingSpeech() {
    if (std::exchange(speechPending_, false))
        waitWhileSpeaking();
}

void Speech::playFile(std::string_view path, WaveTuning tuning) {
    waitPendingSpeech();
    std::ignore = player_.playWaveFile(path, tuning);
}

/// The samples are 8-bit mono at 11025 Hz, as is all that we generate.
void Speech::playSamplesAndWait(std::string_view samples, WaveTuning tuning) {
    waitPendingSpeech();
    player_.playPcmData({}, samples, tuning);
    waitWhileSpeaking();
}

std::string Speech::promptPath(std::string_view key) const {
    return key.starts_with('_') ? letterPath(key) : platform::joinPath(promptDir_, text::concat(key, ".wav"));
}

std::string Speech::letterPath(std::string_view name) const {
    return platform::joinPath(letterDir_, text::concat(name, ".wav"));
}

} // namespace quelmar::runtime
