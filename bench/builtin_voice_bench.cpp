// Times the built-in voice beside espeak-ng's Brazilian voice in the same process: opening it, and how soon the first
// sound of a sentence is ready. Run build/bench/builtin_voice_bench; it fails when a target is missed.

#include "platform/headless_window.h"
#include "platform/ini_document.h"
#include "platform/path.h"
#include "runtime/runtime.h"
#include "tests/support/private_home.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <espeak-ng/speak_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

namespace quelmar::test {
namespace {

using Clock = std::chrono::steady_clock;

// An odd count, so that `median` finds a true middle: index 25 / 2 = 12 of 0 to 24.
constexpr int rounds = 25;
// Both targets bind our voice alone; espeak-ng's times are printed beside them and fail nothing.
constexpr double mostOpeningMs = 100;
constexpr double mostFirstSoundMs = 20;

/// A prompt, a line of a letter list, and a paragraph without a mark in it, in which nothing is heard before the whole
/// run of letters has been transcribed.
constexpr std::string_view texts[] = {
    "Você tem três cartas novas na caixa de entrada",
    "Carta de Ana Maria Souza, assunto: reunião de amanhã às dez horas na sala de conferências do segundo andar",
    "Prezados colegas venho por meio desta informar que a reunião do conselho que estava marcada para a próxima "
    "semana foi adiada por motivo de força maior e que a nova data será combinada assim que todos os membros "
    "confirmarem a sua presença sendo que desde já agradeço a compreensão de todos e peço que enviem as sugestões "
    "de pauta até o fim do mês para que possamos preparar os documentos necessários com a devida antecedência e "
    "distribuir a tempo de serem lidos com calma por cada um dos participantes antes do encontro",
};

// The default end is taken anew at each call, so leaving it out measures up to now.
double millisecondsSince(Clock::time_point start, Clock::time_point end = Clock::now()) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Sorts its own copy, so the caller's list keeps the order of the rounds. The list must hold at
// least one value.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// No window and no user; what is played takes no time, and the moment of the first sound is kept.
class StopwatchDesktop final : public platform::Desktop, private platform::Shell {
public:
    // Empty until samples are written. `FirstSound` clears it before each sentence and reads it
    // once `speakText` has returned.
    std::optional<Clock::time_point> firstSound;

    std::unique_ptr<platform::Window> openWindow(const platform::WindowOptions&) override {
        return std::make_unique<platform::HeadlessWindow>();
    }
    std::unique_ptr<platform::WaveOut> openWaveOut() override { return std::make_unique<Stopwatch>(*this); }
    std::unique_ptr<platform::Sapi4Voice> createSapi4Voice() override { return nullptr; }
    std::unique_ptr<platform::Sapi5Voice> createSapi5Voice() override { return nullptr; }
    platform::Shell& shell() override { return *this; }
    std::optional<platform::Event> nextEvent() override { return std::nullopt; }
    void wait(std::optional<platform::Instant> deadline, std::optional<platform::Readiness>) override {
        // Only an event could end a wait without a deadline, and `nextEvent` never gives one:
        // throwing fails the test where it would otherwise hang.
        if (!deadline)
            throw std::runtime_error("the program waits for the user");
        std::this_thread::sleep_until(*deadline);
    }
    platform::Instant now() const override { return Clock::now(); }
    platform::Timestamp calendarTime() const override { return {}; }

private:
    class Stopwatch final : public platform::WaveOut {
    public:
        explicit Stopwatch(StopwatchDesktop& desktop) : desktop_(desktop) {}
        // Only the first block that holds samples sets the moment; empty blocks and later ones
        // leave it alone.
        void write(platform::SoundFormat, std::string_view samples) override {
            if (!samples.empty() && !desktop_.firstSound)
                desktop_.firstSound = Clock::now();
        }
        // Every block counts as played at once, so nobody has to wait for the queue to drain.
        int blocksQueued() const override { return 0; }
        void reset() override {}

    private:
        StopwatchDesktop& desktop_;
    };

    Result<platform::ProcessId> start(const std::vector<std::string>&, const std::string&) override {
        return Error::NotFound;
    }
    Result<platform::ProcessId> open(const std::string&, const std::string&) override { return Error::NotFound; }
    bool isRunning(platform::ProcessId) override { return false; }
    platform::ProcessEnd howEnded(platform::ProcessId) override { return platform::ProcessEnd::Ended; }
};

/// espeak-ng, speaking into memory. There is one in a process, and it hangs when it is started a second time.
class Espeak {
public:
    Espeak() {
        const auto start = Clock::now();
        // In synchronous mode `espeak_Synth` calls back before it returns, which is why
        // `timeFirstSound` may lend it a local variable. The last flag makes missing voice data
        // come back as an error, where the library would otherwise end the process. Success gives
        // the sample rate, so zero or less is a failure.
        if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0 ||
            espeak_SetVoiceByName("pt-br") != EE_OK)
            throw std::runtime_error("espeak-ng's pt-br voice is not installed");
        openingMs = millisecondsSince(start);
        espeak_SetSynthCallback(stopAtFirstSound);
    }
    // A copy's destructor would terminate the one library of the process a second time.
    Espeak(const Espeak&) = delete;
    ~Espeak() { espeak_Terminate(); }

    /// Its start, with the Brazilian voice.
    double openingMs = 0;

    /// Loading its Brazilian voice again after another, which is quicker than the start.
    double timeReopening() const {
        // Another voice goes in first, before the clock starts, so that the Brazilian one has to
        // be loaded again.
        espeak_SetVoiceByName("en");
        const auto start = Clock::now();
        espeak_SetVoiceByName("pt-br");
        return millisecondsSince(start);
    }

    double timeFirstSound(std::string_view utf8) const {
        std::optional<Clock::time_point> firstSound;
        // The library wants a terminating zero, which a string_view need not have, and the size
        // passed below counts it. The copy is made before the clock starts.
        const std::string terminated(utf8);
        const auto start = Clock::now();
        espeak_Synth(terminated.c_str(), terminated.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &firstSound);
        // If no samples came at all, the time of the whole call counts.
        return millisecondsSince(start, firstSound.value_or(Clock::now()));
    }

private:
    /// Stops at the first samples.
    static int stopAtFirstSound(short*, int count, espeak_EVENT* events) {
        // The events carry the pointer that `timeFirstSound` gave to `espeak_Synth` as its last
        // argument.
        auto& firstSound = *static_cast<std::optional<Clock::time_point>*>(events->user_data);
        if (count > 0 && !firstSound)
            firstSound = Clock::now();
        // A 1 aborts the synthesis, so the rest of a long sentence isn't waited for; a 0 lets it
        // go on until samples come.
        return firstSound ? 1 : 0;
    }
};

class Voice : public ::testing::Test {
protected:
    // The shipped settings, with SAPI switched off, must be in the home before a test builds its
    // `Runtime` on it.
    Voice() {
        platform::IniDocument settings(home.read(platform::joinPath(home.files().programDirectory(), "ORBELO.INI")));
        settings.set("TRADUTOR", "SAPI", "NAO");
        home.write(home.settingsPath(), settings.toBytes());
    }

    // A ratio below 1 means that ours is quicker: 4 ms against 8 ms prints 0.50. Only `ours` is
    // held to the target, and a miss doesn't stop the test.
    static void report(std::string_view job, double ours, double theirs, double mostMs) {
        std::printf("%s: quelmar %.2f ms, espeak-ng %.2f ms, ratio %.2f; target %.0f ms\n", std::string(job).c_str(),
                    ours, theirs, ours / theirs, mostMs);
        EXPECT_LE(ours, mostMs) << job;
    }

    PrivateHome home;
    StopwatchDesktop desktop;
    const Espeak& espeak = theEspeak();

private:
    // The static is built by the first test's fixture and lives until the process ends, so that
    // the tests share one start of the library and its `openingMs`.
    static const Espeak& theEspeak() {
        static const Espeak espeak;
        return espeak;
    }
};

// Our first round is set beside espeak-ng's only start, and the medians of the rounds beside the
// reloading of its voice.
TEST_F(Voice, Opening) {
    runtime::Runtime runtime(desktop, home.files());
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        runtime.speech.initSpeech(3, {});
        ours.push_back(millisecondsSince(start));
        // Outside the measured time; without it the next round would find the voice already open.
        runtime.speech.shutDownSpeech();
        theirs.push_back(espeak.timeReopening());
    }
    report("open the voice, once", ours.front(), espeak.openingMs, mostOpeningMs);
    report(text::concat("open it again (medians of ", std::to_string(rounds), ")"), median(ours), median(theirs),
           mostOpeningMs);
}

TEST_F(Voice, FirstSound) {
    runtime::Runtime runtime(desktop, home.files());
    runtime.speech.initSpeech(3, {});
    // The last text is added a second time, and that copy grows by a space and the paragraph at
    // each pass, until it has 10,000 bytes or more. Index `size() - 2` is the paragraph itself,
    // which stays as it was.
    std::vector<std::string> sentences(std::begin(texts), std::end(texts));
    // A letter written as one line.
    for (sentences.push_back(sentences.back()); sentences.back().size() < 10'000;)
        sentences.back() += " " + sentences[sentences.size() - 2];
    for (const auto& sentence : sentences) {
        // Our voice is given Latin-1 and espeak-ng UTF-8. The Latin-1 size is also the one
        // reported, because there a byte is a character: "Você" has 4, but 5 bytes in UTF-8.
        const auto latin1 = text::convertUtf8ToLatin1(sentence);
        std::vector<double> ours;
        std::vector<double> theirs;
        for (int round = 0; round < rounds; ++round) {
            desktop.firstSound.reset();
            const auto start = Clock::now();
            runtime.speech.speakText(latin1);
            // `value()` throws when nothing was played, so silence fails the test and is never
            // timed.
            ours.push_back(millisecondsSince(start, desktop.firstSound.value()));
            theirs.push_back(espeak.timeFirstSound(sentence));
        }
        report(text::concat("first sound of ", std::to_string(latin1.size()), " characters (medians of ",
                            std::to_string(rounds), ")"),
               median(ours), median(theirs), mostFirstSoundMs);
    }
}

} // namespace
} // namespace quelmar::test
