/*
 * Loads the language's data tables and sends text through them in a fixed order of steps. Text is
 * normalised with the abbreviations, cut into tokens with the prosody keys, given pitch patterns
 * from the same prosody data, and last turned into phoneme lines by the rules and exceptions. Both
 * public outputs start from that phoneme list: phoLines adds prosody, diphones and speech factors
 * to it, and transcribe keeps just the phoneme names and stresses.
 */
#include "tts/front_end.h"

#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"
#include "tts/intonation.h"
#include "tts/normalizer.h"
#include "tts/word_phonemes.h"

namespace quelmar::tts {
namespace {

Result<std::string> readText(const platform::FileSystem& files, std::string_view path) {
    const auto bytes = files.readFile(path);
    if (!bytes)
        return bytes.error();
    return text::editedTextToLatin1(*bytes);
}

// `load` runs only on text that could be read, so after a failure `table` keeps the value it had.
template <typename Table>
Result<> loadTable(const platform::FileSystem& files, std::string_view path, Table (*load)(std::string_view),
                   Table& table) {
    const auto lines = readText(files, path);
    if (!lines)
        return lines.error();
    table = load(*lines);
    return {};
}

// The whole text is put in capitals, aliases included, as convertWord expects an upper-case word.
ExceptionDictionary loadExceptions(std::string_view lines) {
    return ExceptionDictionary(text::upperCaseAnsi(lines));
}

// A file that can't be read is both told to `complain` and returned as an error; faults in its
// lines are left to loadProsody.
Result<Prosody> loadProsodyFile(const platform::FileSystem& files, std::string_view path, const Complain& complain) {
    const auto lines = readText(files, path);
    if (lines)
        return loadProsody(*lines, complain);
    complain("Configuração da prosódia não foi achada"_l1);
    return lines.error();
}

} // namespace

FrontEndFiles FrontEndFiles::named(std::string_view stem) {
    using text::concat;
    // The order must be that of the fields in FrontEndFiles, as the values are assigned by
    // position.
    return {concat(stem, ".nrl"), concat(stem, ".exc"), concat(stem, ".abr"), concat(stem, ".pro"),
            concat(stem, ".dfn")};
}

Result<FrontEnd> FrontEnd::load(const platform::FileSystem& files, const FrontEndFiles& paths,
                                const Complain& complain) {
    FrontEnd frontEnd;
    if (const auto loaded = loadTable(files, paths.rules, loadLetterRules, frontEnd.rules_); !loaded)
        return loaded.error();
    if (const auto loaded = loadTable(files, paths.exceptions, loadExceptions, frontEnd.exceptions_); !loaded)
        return loaded.error();
    if (const auto loaded = loadTable(files, paths.abbreviations, loadAbbreviations, frontEnd.abbreviations_); !loaded)
        return loaded.error();

    auto prosody = loadProsodyFile(files, paths.prosody, complain);
    if (!prosody)
        return prosody.error();
    frontEnd.prosody_ = *std::move(prosody);

    if (const auto loaded = loadTable(files, paths.diphoneList, loadDiphoneList, frontEnd.diphones_); !loaded)
        return loaded.error();
    return frontEnd;
}

std::vector<std::string> FrontEnd::phoLines(std::string_view text, SpeechFactors factors) const {
    return buildPhoLines(phonemeList(text), prosody_, diphones_, factors);
}

std::string FrontEnd::transcribe(std::string_view text) const {
    std::string transcription;
    for (const auto& line : phonemeList(text)) {
        const auto phoneme = parsePhonemeLine(line);
        // Lines with no phoneme to show are dropped before the separator is chosen, so they leave
        // no double blanks.
        if (phoneme.name.empty() || phoneme.isPause() || isOpeningLine(line))
            continue;
        transcription += text::concat(transcription.empty() ? "" : " ", phoneme.stressed ? ">" : "", phoneme.name);
    }
    return transcription;
}

PhonemeList FrontEnd::phonemeList(std::string_view text) const {
    const auto tokens = tokenizeForProsody(normalizeText(text, abbreviations_), prosody_.keys);
    return convertWordsToPhonemes(assignIntonation(tokens, prosody_.patterns), rules_, exceptions_);
}

} // namespace quelmar::tts
