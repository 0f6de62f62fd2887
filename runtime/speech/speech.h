#pragma once

#include "runtime/speech/builtin/builtin_voice.h"
#include "runtime/speech/number_words.h"
#include "runtime/speech/speech_server.h"
#include "runtime/speech/speed_profile.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quelmar::runtime {

struct TextPiece;

/// All that the program says and sounds: texts, recordings, clicks and beeps.
///
/// A waiting key silences everything and ends every wait, and stays queued. A sound begins when the one before it has
/// ended, and its call returns when it has been heard; only a speech server goes on speaking after its call.
/// A recording that is missing is skipped in silence.
class Speech {
public:
    explicit Speech(const SpeechDevices& devices);

    /// Starts speech at a level from 1 to 5, or at that of the settings for 0: the level is the speed of the built-in
    /// voice and of the speech server alike. `promptDirectory` holds the program's own recordings. When the built-in
    /// voice can't be opened, that is shown and the program ends.
    void initSpeech(int level, std::string_view promptDirectory);

    /// Lets what is being said finish first.
    void shutDownSpeech();

    /// `shutDownSpeech` and `initSpeech` with the same recordings.
    void restartSpeech(int level);

    void speakText(std::string_view text);
    void spellText(std::string_view text);
    void speakCharSound(char character);

    /// A key that begins with "_" names one of the family's common recordings.
    void playPrompt(std::string_view key);
    bool hasPromptFile(std::string_view key) const;

    /// The recording if there is one, else the text.
    void speakPromptOr(std::string_view key, std::string_view text);

    /// From the recorded number words.
    void speakNumberWords(std::string_view words, Gender gender = Gender::Masculine);
    void speakTime();
    void speakDate();

    void playClick();

    /// First discards the keys typed while nothing was being said, which came before the question that the beep ends,
    /// then beeps once any speech has ended. A key that cut speech short, and all typed after it, stay queued.
    void playBeep();

    /// For a job that must not be held up: these return at once, leave the keys alone, and do nothing while the last
    /// sound is still playing.
    void startProgressClick();
    void startProgressBeep();

    /// Dials: digits, "#" and "*" have tones, and "," is a pause.
    void playDtmf(std::string_view digits);

    /// Texts go to a speech server, not to the built-in voice.
    bool speechServerActive() const { return server_ != nullptr; }

    bool isSpeaking();
    void waitWhileSpeaking();
    void stopSpeech();

    /// The phoneme text that the built-in voice makes of a run of letters. Speech must have been started.
    std::string transcribe(std::string_view words) const;

    /// Whether the line editor speaks each typed character.
    bool echoTyping = true;

private:
    class Saying;

    void noteWhenKeysCame();
    void noteKeysTypedWhileSaying();
    void openBuiltinVoice();
    void speakWords(std::string_view words);
    void speakPiece(const TextPiece& piece);
    void speakNumber(int number, Gender gender = Gender::Masculine);
    void pauseSpeech(int milliseconds);
    void waitPendingSpeech();
    void playFile(std::string_view path, WaveTuning tuning);
    void playSamplesAndWait(std::string_view samples, WaveTuning tuning);
    std::string promptPath(std::string_view key) const;
    std::string letterPath(std::string_view name) const;

    SpeechDevices devices_;
    Console& console_;
    WavePlayer& player_;
    SpeedProfile profile_;
    std::string promptDir_;
    std::string letterDir_;
    std::string clickSamples_;
    std::optional<builtin::BuiltinVoice> voice_;
    std::unique_ptr<SpeechServer> server_;
    bool speechPending_ = false;

    // Presses are counted by the keyboard. The waiting keys up to `silentUpTo_` were typed while nothing was said, and
    // those up to `answeredUpTo_` while something was.
    int sayingDepth_ = 0;
    std::size_t silentUpTo_ = 0;
    std::size_t answeredUpTo_ = 0;
};

} // namespace quelmar::runtime
