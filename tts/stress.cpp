/*
 * Finds a word's stressed vowel from its spelling alone. An accented vowel settles it at once;
 * otherwise a table-driven state machine reads the letters from last to first, moving the stress
 * as it learns more, until it reaches Stop or runs out of letters. The letter tables hold Latin-1
 * capitals.
 */
#include "tts/stress.h"

#include "tts/letters.h"

#include <algorithm>
#include <optional>

namespace quelmar::tts {
namespace {

constexpr std::string_view accentedVowels = "ÀÁÂÃÉÊÍÓÔÕÚ"_l1;
constexpr std::string_view plainVowels = "AEIOUWYÜ"_l1;
constexpr std::string_view anyOther;

/// What has been seen so far, reading the word backwards.
enum class State {
    Start,
    FinalVowel,
    BeforeFinal,
    BeforeFinalIU,
    // Whether the u is a vowel depends on the letter before it, so the choice waits one more step:
    // in "RUA" the R puts the stress on 2, the U.
    VowelAfterU,
    IAfterU,
    FinalU,
    FinalI,
    FinalConsonant,
    FinalM,
    Stop,
};

struct Transition {
    State from;
    std::string_view letters;
    std::optional<std::size_t> stressOffset; ///< moves the stress to this many places after the letter
    State to;
};

constexpr std::nullopt_t keep = std::nullopt;

// The first row that fits is taken. After g or q, a u is no vowel of its own.
constexpr Transition transitions[] = {
    {State::Start, "AEO", 0, State::FinalVowel},
    {State::Start, "U", 0, State::FinalU},
    {State::Start, "I", 0, State::FinalI},
    {State::Start, "S", keep, State::Start},
    {State::Start, "M", keep, State::FinalM},
    {State::Start, anyOther, keep, State::FinalConsonant},

    {State::FinalVowel, "U", keep, State::VowelAfterU},
    {State::FinalVowel, plainVowels, 0, State::Stop},
    {State::FinalVowel, anyOther, keep, State::BeforeFinal},

    {State::BeforeFinal, "AEO", 0, State::Stop},
    {State::BeforeFinal, "IU", 0, State::BeforeFinalIU},
    {State::BeforeFinal, anyOther, keep, State::BeforeFinal},

    {State::BeforeFinalIU, "AEO", 0, State::Stop},
    {State::BeforeFinalIU, "U", keep, State::IAfterU},
    {State::BeforeFinalIU, anyOther, keep, State::Stop},

    {State::VowelAfterU, "GQ", 2, State::BeforeFinal},
    {State::VowelAfterU, anyOther, 1, State::Stop},

    {State::IAfterU, "GQ", 2, State::Stop},
    {State::IAfterU, anyOther, 1, State::Stop},

    {State::FinalU, "AEIO", 0, State::Stop},
    {State::FinalU, anyOther, keep, State::Stop},

    {State::FinalI, "AEO", 0, State::FinalI},
    {State::FinalI, "U", keep, State::IAfterU},
    {State::FinalI, anyOther, keep, State::Stop},

    {State::FinalConsonant, plainVowels, 0, State::Stop},
    {State::FinalConsonant, anyOther, keep, State::FinalConsonant},

    {State::FinalM, "IOU", 0, State::Stop},
    {State::FinalM, "AE", 0, State::FinalVowel},
    {State::FinalM, anyOther, keep, State::Start},
};

const Transition& findTransition(State state, char letter) {
    // The result is dereferenced unchecked, so each state but Stop needs a last row with anyOther;
    // the caller's loop ends before Stop is looked up.
    return *std::ranges::find_if(transitions, [&](const Transition& row) {
        return row.from == state && (row.letters == anyOther || isOneOf(row.letters, letter));
    });
}

} // namespace

std::size_t findStressedVowel(std::string_view word) {
    for (auto position = word.size(); position > 0; --position)
        if (isOneOf(accentedVowels, word[position - 1]))
            return position;

    // In "CASA" the last A sets 4, the S leads to BeforeFinal, and the A at 2 sets 2 and stops.
    std::size_t stressed = 0;
    auto state = State::Start;
    for (auto position = word.size(); position > 0 && state != State::Stop; --position) {
        const auto& transition = findTransition(state, word[position - 1]);
        // Reading backwards, an offset points to a letter already passed: in "AQUI" the Q at 2
        // gives 2 + 2 = 4, the final I.
        if (transition.stressOffset)
            stressed = position + *transition.stressOffset;
        state = transition.to;
    }
    return stressed;
}

} // namespace quelmar::tts
