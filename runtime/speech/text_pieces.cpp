/*
 * Cuts a text into the steps for speaking it. Fractions are put into words and a blank is added at
 * the end; then the first character of what is left decides whether digits, letters or a single
 * character are taken next. Each taker removes at least one character, so the loop comes to an
 * end. The pieces hold copies, while the cutter itself only views the text, which must outlive it.
 */
#include "runtime/speech/text_pieces.h"

#include "runtime/speech/number_words.h"
#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace quelmar::runtime {
namespace {

using Kind = TextPiece::Kind;

// A number of fifteen digits fits into 64 bits, so `std::stoull` can't overflow on a run that
// passes this limit.
constexpr std::size_t mostDigitsInNumber = 15;
constexpr char masculineOrdinalSign = '\xBA';
constexpr char feminineOrdinalSign = '\xAA';
constexpr char degreeSign = '\xB0';
// Counts the repeats after the first character, so four are spoken: of "******" the last two
// become clicks.
constexpr int mostRepeatsSpoken = 3;

// With the blank in the run, several words go to the voice as one piece.
bool isInLetterRun(char c) {
    return text::isLetter(c) || c == ' ';
}

bool isInDigitRun(char c) {
    return text::isDigit(c) || c == '-';
}

/// The text ends in a blank, so every other character has one after it.
class PieceCutter {
public:
    explicit PieceCutter(std::string_view text) : rest_(text) {}

    std::vector<TextPiece> cut() && {
        while (!rest_.empty()) {
            if (text::isDigit(rest_.front()))
                takeDigits();
            else if (isInLetterRun(rest_.front()))
                takeLetters();
            else
                takeCharacter();
        }
        return std::move(pieces_);
    }

private:
    void add(Kind kind, std::string_view text = {}) { pieces_.push_back({kind, std::string(text)}); }

    std::string_view takeWhile(bool (*belongs)(char)) {
        const auto run = rest_.substr(0, std::ranges::find_if_not(rest_, belongs) - rest_.begin());
        rest_.remove_prefix(run.size());
        return run;
    }

    void takeDigits() {
        // Leading zeros are said one by one, as a number would lose them: "007" gives two zeros
        // and then the number 7.
        if (rest_.front() == '0') {
            rest_.remove_prefix(1);
            add(Kind::Prompt, "_zero");
            std::ignore = takeOrdinalSign(); // the ordinal of 0 is its cardinal
            return takeDegreeSign(0);
        }
        const auto run = takeWhile(isInDigitRun);
        // "555-1234" is one run because of its hyphen, and is spelled rather than said as two
        // numbers.
        if (text::contains(run, '-') || run.size() > mostDigitsInNumber)
            return add(Kind::Spelled, run);
        const auto value = std::stoull(std::string(run));
        if (const auto gender = takeOrdinalSign())
            return add(Kind::Words, tts::ordinalWords(value, *gender));
        add(Kind::Number, run);
        takeDegreeSign(value);
    }

    /// After a number that has been said.
    void takeDegreeSign(std::uint64_t number) {
        if (rest_.starts_with(degreeSign)) {
            rest_.remove_prefix(1);
            add(Kind::Words, tts::degreeWord(number));
        }
    }

    std::optional<Gender> takeOrdinalSign() {
        // There is a character to look at even after the last number, since a digit run can't take
        // in the closing blank.
        const auto sign = rest_.front();
        if (sign != masculineOrdinalSign && sign != feminineOrdinalSign)
            return std::nullopt;
        rest_.remove_prefix(1);
        return sign == masculineOrdinalSign ? Gender::Masculine : Gender::Feminine;
    }

    void takeLetters() {
        const auto run = takeWhile(isInLetterRun);
        // A run of blanks alone, such as the one added at the end, gives no piece.
        if (!text::isBlank(run))
            add(text::equalsIgnoringCase(run, "WWW") ? Kind::Spelled : Kind::Words, run);
        // The hyphen of "guarda-chuva" is dropped, which leaves two pieces of words and no sign
        // between them. The closing blank makes the look at `rest_[1]` valid.
        if (rest_.starts_with('-') && text::isLetter(rest_[1]))
            rest_.remove_prefix(1);
    }

    void takeCharacter() {
        const auto character = rest_.substr(0, 1);
        const bool beginsAddress = rest_.starts_with("://");
        rest_.remove_prefix(1);

        repeats_ = character == previous_ ? repeats_ + 1 : 0;
        previous_ = character;
        if (repeats_ > mostRepeatsSpoken)
            add(Kind::Click);

        if (character == "-")
            addHyphen();
        else if (beginsAddress)
            add(Kind::Spelled, character);
        else if (repeats_ <= mostRepeatsSpoken && character != "\t")
            addWithPause(character);
    }

    void addHyphen() {
        // Before a digit, as in "-5", a recording takes the place of the hyphen's own sound.
        if (text::isDigit(rest_.front()))
            add(Kind::Prompt, "_45");
        else
            addWithPause("-");
    }

    void addWithPause(std::string_view mark) {
        add(Kind::Spelled, mark);
        // These four pause wherever they stand. The others need a blank after them, so the point
        // in "a.txt" makes no pause.
        if (text::contains("():;", mark))
            add(Kind::ColonPause);
        else if (rest_.front() == ' ' && text::contains(",-", mark))
            add(Kind::CommaPause);
        else if (rest_.front() == ' ' && mark == ".")
            add(Kind::PeriodPause);
    }

    std::string_view rest_;
    std::string_view previous_;
    int repeats_ = 0;
    std::vector<TextPiece> pieces_;
};

} // namespace

std::vector<TextPiece> cutIntoPieces(std::string_view text) {
    // The joined text is a temporary that lives until the end of this statement, which is as long
    // as the cutter needs it.
    return PieceCutter(text::concat(tts::withFractionsInWords(text), " ")).cut();
}

} // namespace quelmar::runtime
