#include "runtime/speech/speech_server.h"

#include "runtime/speech/mbrola_server.h"
#include "runtime/speech/sapi4_server.h"
#include "runtime/speech/sapi5_server.h"
#include "runtime/speech/speed_profile.h"
#include "text/strings.h"

#include <algorithm>
#include <cmath>

namespace quelmar::runtime {

namespace {

constexpr int normalWordsPerMinute = 175;

/// Both scales from -10 to 10 are heard a fifth faster two steps up: the eSpeak NG voice's speed grows from its slowest
/// to its fastest over the scale, and our MBROLA voice's durations shrink by a sixth of the normal ones over two.
constexpr int stepsOfALevel = 2;

/// Each level stays a step from the next, however near an end of the scale the speed of the settings' level lies:
/// the five together are shifted to fit.
int speedOfLevel(const ServerChoice& choice, int level, int levelOfSpeed) {
    const int levelsFaster = level - levelOfSpeed;
    if (choice.engineType != 4) {
        constexpr int slowest = -10, fastest = 10;
        const int lowest = slowest + stepsOfALevel * (level - 1);
        const int highest = fastest - stepsOfALevel * (5 - level);
        return std::clamp(choice.speed + stepsOfALevel * levelsFaster, lowest, highest);
    }
    if (choice.speed == 0 && levelsFaster == 0)
        return 0; // the voice keeps the speed that its service was set to
    const int wordsPerMinute = choice.speed == 0 ? normalWordsPerMinute : choice.speed;
    return static_cast<int>(std::lround(wordsPerMinute * std::pow(1.25, levelsFaster)));
}

} // namespace

ServerChoice loadServerChoice(const SettingsFile& file, int level) {
    const auto number = [&](std::string_view key) { return text::leadingInteger(file.readOrbeloIni("SERVFALA", key)); };
    ServerChoice choice{number("TIPOSAPI"), number("VOZ"), number("VELOCIDADE"), number("TOM")};
    // Such a speed is in words a minute, which only SAPI 4 understands.
    if (choice.engineType != 4 && choice.speed > 10)
        choice.speed = 0;
    const int levelOfSpeed = choice.speed == 0 ? middleSpeedLevel : chooseSpeedLevel(file, 0);
    choice.speed = speedOfLevel(choice, chooseSpeedLevel(file, level), levelOfSpeed);
    return choice;
}

std::unique_ptr<SpeechServer> startSpeechServer(const SpeechDevices& devices, const ServerChoice& choice,
                                                const tts::Complain& complain) {
    switch (choice.engineType) {
    case 3: return startDastro(devices, choice, complain);
    case 5: return startSapi5(devices.desktop.createSapi5Voice(), choice);
    default: return startSapi4(devices.desktop.createSapi4Voice(), choice);
    }
}

} // namespace quelmar::runtime
