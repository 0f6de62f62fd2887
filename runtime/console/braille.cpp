/*
 * Turns presses and releases of seven keys into characters. Presses gather dots in a chord, and
 * the release that leaves no chord key held looks the chord up in a table; adding the space bar
 * makes a control character instead. Capital and number signs are remembered from chord to chord
 * until a space or a command clears them. Releases have to be passed in as well as presses, or a
 * dot would stay held and no chord would end.
 */
#include "runtime/console/braille.h"

#include "text/latin1.h"

#include <utility>

namespace quelmar::runtime {
namespace {

constexpr std::string_view chordKeys = "FDSJKL ";
constexpr unsigned spaceBit = 1 << 6;
constexpr char capitalSign = '{';
constexpr char numberSign = '#';

/// By the dots of the chord, dot 1 being the lowest bit.
constexpr auto brailleTable = " a,b'k;l"
                              "^cifímsp"
                              "~e:h*o!r"
                              "¬djgãntq"
                              "ýâ?ê-u\"v"
                              "{îõàóxèç"
                              "$ûÿü}z=á"
                              "_ôwï#yúé"_l1;
// One entry for each of the 64 patterns of six dots, so a chord without its space bit can't index
// past the end.
static_assert(brailleTable.size() == spaceBit);

bool isLetterOrSpace(platform::VirtualKey key) {
    const auto code = static_cast<int>(key);
    return code == ' ' || (code >= 'A' && code <= 'Z');
}

unsigned bitOf(platform::VirtualKey key) {
    const auto place = isLetterOrSpace(key) ? chordKeys.find(static_cast<char>(key)) : std::string_view::npos;
    return place == std::string_view::npos ? 0 : 1U << place;
}

/// Of the letters and the space bar.
unsigned commandBitOf(platform::VirtualKey key) {
    const auto code = static_cast<int>(key);
    return !isLetterOrSpace(key) ? 0 : code == ' ' ? 1U << 26 : 1U << (code - 'A');
}

// The letters a to i stand for 1 to 9, and j for 0.
char inNumber(char character) {
    if (character >= 'a' && character <= 'j')
        return "1234567890"[character - 'a'];
    return character == '\'' ? '.' : character;
}

} // namespace

bool BrailleChords::keyDown(const platform::KeyDown& press) {
    if (press.held.ctrl || press.held.alt) {
        commandKeysDown_ |= commandBitOf(press.key);
        return false;
    }
    // A dot stays in `chord_` after its key goes up, so the keys of a chord needn't be released
    // together. `held_` tells when the last one is up.
    chord_ |= bitOf(press.key);
    held_ |= bitOf(press.key);
    return bitOf(press.key) != 0;
}

std::optional<char> BrailleChords::brailleKeyUp(const platform::KeyUp& release, BrailleMode mode) {
    held_ &= ~bitOf(release.key);
    // Ctrl is often let go a moment before the letter of Ctrl+S.
    const bool wasCommand = (commandKeysDown_ & commandBitOf(release.key)) != 0;
    commandKeysDown_ &= ~commandBitOf(release.key);
    if (release.held.ctrl || wasCommand || !isLetterOrSpace(release.key)) {
        signs_ = {};
        return std::nullopt;
    }
    if (held_ != 0)
        return std::nullopt;

    const auto chord = std::exchange(chord_, 0);
    const char character = brailleTable[chord & ~spaceBit];
    // F and D make chord 3, which is 'b' in the table. With the space bar held too, its code 98 &
    // 31 gives 2, the code of Ctrl+B.
    if ((chord & spaceBit) != 0) {
        signs_ = {};
        return chord == spaceBit ? ' ' : static_cast<char>(character & 31);
    }
    return mode == BrailleMode::ChordsWithSigns ? applyBrailleSigns(character) : character;
}

std::optional<char> BrailleChords::applyBrailleSigns(char character) {
    if (signs_.isNumber) {
        // '~' ends the number, but is still returned as a character itself.
        signs_.isNumber = character != '~';
        character = inNumber(character);
    }
    if (signs_.isCapitalPending || signs_.areCapitalsLocked)
        character = text::upperCaseAscii(character);

    if (character == numberSign) {
        signs_.isNumber = true;
        return std::nullopt;
    }
    if (character == capitalSign) {
        // The first sign finds none pending and holds for one character. A second one straight
        // after it locks the capitals: '{', '{', 'a', 'b' gives "AB".
        signs_.areCapitalsLocked |= std::exchange(signs_.isCapitalPending, true);
        return std::nullopt;
    }
    signs_.isCapitalPending = false;
    return character;
}

} // namespace quelmar::runtime
