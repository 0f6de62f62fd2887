/*
 * Reads from the settings how the built-in voice speaks at one level. The level is settled first,
 * because its digit ends the name of each setting read after it.
 */
#include "runtime/speech/speed_profile.h"

#include "text/strings.h"

namespace quelmar::runtime {

int chooseSpeedLevel(const SettingsFile& file, int level) {
    if (level < 1)
        level = text::leadingInteger(file.readOrbeloIni("TRADUTOR", "VELOCIDADE"));
    // A level above 5 from the caller doesn't go to the settings: 7 becomes 3 at once.
    return level < 1 || level > 5 ? middleSpeedLevel : level;
}

SpeedProfile loadSpeedProfile(const SettingsFile& file, int level) {
    level = chooseSpeedLevel(file, level);

    const auto value = [&](std::string_view name) {
        // At level 2, the name "DIFONES" reads the setting DIFONES2.
        return file.readOrbeloIni("SINTETIZADOR", text::concat(name, std::to_string(level)));
    };
    const auto number = [&](std::string_view name, int fallback) {
        // The fallback also stands in for a value that is not a number.
        return text::parseInteger(value(name)).value_or(fallback);
    };
    return {
        .voiceDbName = value("DIFONES").substr(0, 8),
        .cuts = {.cut = number("CORTEFON", 0), .minimumKept = number("SOBRAFON", 0), .wordGap = number("INTERPAL", 0)},
        .tuning = {.waveCompress = setAndNotN(value("CORTAFALA")), .waveFastRate = setAndNotN(value("RAPIDINHO"))},
        .periodPauseMs = number("PAUSAPONTO", 250),
        .commaPauseMs = number("PAUSAVIRG", 150),
        .colonPauseMs = number("PAUSADOISPONTOS", 200)};
}

} // namespace quelmar::runtime
