#include "runtime/speech/builtin/stress.h"

#include "runtime/speech/builtin/plain_spelling.h"

#include <algorithm>

namespace quelmar::runtime::builtin {
namespace {

using text::contains;

/// What the letters seen so far, from the end of the word, say. The last two are verdicts.
enum class Scan { End, Oxytone, FinalM, FinalS, FinalIU, Paroxytone, InnerIU, MarkThis, MarkNext };

struct Step {
    Scan from;
    std::string_view letters;
    Scan to;
};

/// A letter without a row leaves the state as it is.
constexpr Step steps[] = {
    {Scan::End, "aeo", Scan::Paroxytone},    {Scan::End, "iu", Scan::FinalIU},
    {Scan::End, "lnrxz", Scan::Oxytone},     {Scan::End, "m", Scan::FinalM},
    {Scan::End, "s", Scan::FinalS},          {Scan::Oxytone, "aeiouAEIOU", Scan::MarkThis},
    {Scan::FinalM, "ae", Scan::Paroxytone},  {Scan::FinalM, "iu", Scan::FinalIU},
    {Scan::FinalM, "o", Scan::MarkThis},     {Scan::FinalS, "aeo", Scan::Paroxytone},
    {Scan::FinalS, "iu", Scan::FinalIU},     {Scan::Paroxytone, "aeo", Scan::MarkThis},
    {Scan::Paroxytone, "iu", Scan::InnerIU},
};

/// A consonant, or the u of "gu" and "qu".
bool isOnset(std::string_view word, std::size_t at) {
    return isConsonant(word[at]) || (word[at] == 'u' && contains("gq", word[at - 1]));
}

/// Before these letters an i or u makes a syllable of its own: ra-i-nha, a-in-da.
bool causesHiatus(std::string_view rest) {
    return rest.starts_with("nh") ||
           (rest.size() > 1 && contains("lmnrz", rest[0]) && isConsonant(rest[1]) && rest[1] != 'h');
}

Scan advance(Scan state, std::string_view word, std::size_t at) {
    if (state == Scan::FinalIU)
        return isOnset(word, at) ? Scan::MarkNext : Scan::MarkThis;
    if (state == Scan::InnerIU)
        return isOnset(word, at) || causesHiatus(word.substr(at + 2)) ? Scan::MarkNext : Scan::MarkThis;
    for (const Step& step : steps)
        if (step.from == state && contains(step.letters, word[at]))
            return step.to;
    return state;
}

} // namespace

bool needsStressMark(std::string_view word, std::string_view respelled) {
    const bool hasAccentMark = word.find_first_of("'^`~") != std::string_view::npos;
    const auto vowelCount = std::ranges::count_if(word, isVowel);
    return !hasAccentMark && (vowelCount > 1 || (vowelCount == 1 && respelled.ends_with('l')));
}

void markStress(std::string& word) {
    Scan state = Scan::End;
    for (std::size_t at = word.size(); at-- > 1;) {
        state = advance(state, word, at);
        if (state == Scan::MarkThis || state == Scan::MarkNext) {
            char& stressed = word[state == Scan::MarkThis ? at : at + 1];
            stressed = text::upperCaseAscii(stressed);
            return;
        }
    }
}

} // namespace quelmar::runtime::builtin
