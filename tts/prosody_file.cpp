/*
 * Reads the durations, key words and melody from a prosody file's text into one Prosody.
 * loadProsody goes through a table of sections; for each, readSection finds the title anywhere in
 * the text and hands the "name=value" lines below it to the section's own function. A missing
 * section or a line without "=" ends the reading, while an unreadable number only brings a
 * complaint.
 */
#include "tts/prosody_file.h"

#include "text/latin1.h"
#include "text/strings.h"
#include "tts/phoneme_list.h"

#include <algorithm>

namespace quelmar::tts {
namespace {

constexpr std::size_t maxDurations = 100;
constexpr std::size_t maxKeys = 1000;
constexpr std::size_t maxPatterns = 300;
constexpr std::size_t nameWidth = 2;
constexpr std::size_t patternKeyWidth = 3;

constexpr std::string_view badPhoneme = "Configuração da prosódia: fonema errado: "_l1;
constexpr std::string_view badKey = "Configuração da prosódia: chave errada: "_l1;

// Each of these stores a line "name=value", and tells whether its numbers could be read.

bool addDuration(Prosody& prosody, std::string_view name, std::string_view value) {
    const auto duration = text::parseInteger(value);
    // Entries past the limit are dropped without a complaint; an unreadable number is stored as
    // the default duration.
    if (prosody.durations.size() < maxDurations)
        prosody.durations.push_back(
            {std::string(text::trim(name).substr(0, nameWidth)), duration.value_or(defaultDuration)});
    return duration.has_value();
}

bool addKey(Prosody& prosody, std::string_view name, std::string_view value) {
    if (prosody.keys.size() < maxKeys)
        prosody.keys.push_back(
            {text::upperCaseAnsi(text::trim(name)), text::upperCaseAnsi(value.substr(0, nameWidth))});
    return true;
}

bool readInto(int& number, std::string_view digits) {
    const auto parsed = text::parseInteger(digits);
    number = parsed.value_or(number);
    return parsed.has_value();
}

bool setPitchTable(Prosody& prosody, std::string_view value) {
    auto numbers = text::split(value, ',');
    // Missing values become empty texts and surplus ones are cut, so that the list and the table
    // have the same length.
    numbers.resize(prosody.tabHertz.size());
    bool allRead = true;
    // A value that fails doesn't stop the rest from being read.
    for (std::size_t digit = 0; digit < numbers.size(); ++digit)
        allRead &= readInto(prosody.tabHertz[digit], numbers[digit]);
    return allRead;
}

bool addMelodyLine(Prosody& prosody, std::string_view name, std::string_view value) {
    if (text::equalsIgnoringCase(name, "HERTZ"))
        return readInto(prosody.hertz, value);
    if (text::equalsIgnoringCase(name, "TABHERTZ"))
        return setPitchTable(prosody, value);

    // Any other name is up to three keys joined by "|"; those left out stay empty, and so fit any
    // token.
    auto keys = text::split(name, '|');
    keys.resize(3);
    const auto key = [&](std::size_t i) { return text::upperCaseAnsi(keys[i].substr(0, patternKeyWidth)); };
    // A short value is filled up from the level pattern: "7" becomes "755", and an empty one
    // "555".
    if (prosody.patterns.size() < maxPatterns)
        prosody.patterns.push_back(
            {key(0), key(1), key(2), text::concat(value, levelPattern).substr(0, patternLength)});
    return true;
}

struct Section {
    std::string_view title;
    std::string_view whenMissing;
    std::string_view beforeBadLine;
    bool (*add)(Prosody&, std::string_view name, std::string_view value);
};

constexpr Section sections[] = {
    {"[DURAÇÃO]"_l1, "Duração dos difones errada ou ausente"_l1, badPhoneme, addDuration},
    {"[CHAVES]", "Prosódia: palavras chaves ausentes"_l1, badKey, addKey},
    {"[PROSÓDIA]"_l1, "Prosódia: especificações ausentes"_l1, badKey, addMelodyLine},
};

bool readSection(const Section& section, const std::vector<std::string_view>& lines, Prosody& prosody,
                 const Complain& complain) {
    auto line = std::ranges::find(lines, section.title, text::trim);
    if (line == lines.end()) {
        complain(section.whenMissing);
        return false;
    }
    // The section runs to the next line that begins with "[", or to the end of the text.
    for (++line; line != lines.end() && !line->starts_with('['); ++line) {
        if (line->empty() || line->starts_with('*') || line->starts_with(';'))
            continue;
        const auto equals = line->find('=');
        const bool isEntry = equals != std::string_view::npos;
        // isEntry is tested first, since without an "=" there is no name or value to cut out.
        if (!isEntry || !section.add(prosody, line->substr(0, equals), text::trim(line->substr(equals + 1))))
            complain(text::concat(section.beforeBadLine, *line));
        if (!isEntry)
            return false;
    }
    return true;
}

} // namespace

Result<Prosody> loadProsody(std::string_view lines, const Complain& complain) {
    const auto allLines = text::splitLines(lines);
    Prosody prosody;
    for (const auto& section : sections)
        if (!readSection(section, allLines, prosody, complain))
            return Error::BadData;
    // A stable sort keeps entries for the same word in the order of the file.
    std::ranges::stable_sort(prosody.keys, {}, &TChave::word);
    return prosody;
}

} // namespace quelmar::tts
