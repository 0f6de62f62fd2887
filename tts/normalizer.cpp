/*
 * Rewrites text as speakable words in one pass from left to right. Normalizer keeps the input in
 * `text_`, its place in `position_` and the result in `words_`; run looks at the next character
 * and hands over to the reader for numbers, words or signs. Each reader must move `position_`
 * forward, or the loop wouldn't end. Tests of what came before look at the input, not at the words
 * already written.
 */
#include "tts/normalizer.h"

#include "tts/character_names.h"
#include "tts/letters.h"
#include "tts/number_words.h"

#include <algorithm>

namespace quelmar::tts {
namespace {

/// A longer number is read digit by digit.
constexpr std::size_t mostDigitsOfAValue = 15;

struct OrdinalSign {
    std::string_view sign;
    Gender gender;
    std::string_view ending;
};

// The points belong to the signs and are taken with them: "3os." gives "terceiros", and "2a."
// gives "segunda".
constexpr OrdinalSign ordinalSigns[] = {
    {"º"_l1, Gender::Masculine, ""}, {"ª"_l1, Gender::Feminine, ""},  {"o.", Gender::Masculine, ""},
    {"a.", Gender::Feminine, ""},    {"os.", Gender::Masculine, "s"}, {"as.", Gender::Feminine, "s"},
};

std::string spell(std::string_view word) {
    std::string names;
    for (const char c : word)
        names += characterName(c);
    return names;
}

class Normalizer {
public:
    Normalizer(std::string text, const Abbreviations& abbreviations)
        : text_(std::move(text)), abbreviations_(abbreviations) {
        // With one kind of blank, the later tests for ' ' also hold at tabs and line ends.
        std::ranges::replace_if(
            text_, [](char c) { return text::contains("\t\n\r", c); }, ' ');
    }

    std::string run() && {
        while (position_ < text_.size()) {
            if (text::isDigit(peek()))
                readNumberWithDecimals();
            else if (isWordLetter(peek()))
                readWord();
            else
                readSign();
        }
        return std::move(words_);
    }

private:
    // Gives '\0' past the end, so callers can look ahead without checking the length.
    char peek(std::size_t ahead = 0) const {
        return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
    }
    char previous() const { return position_ > 0 ? text_[position_ - 1] : '\0'; }
    bool comesNext(std::string_view piece) const {
        return std::string_view(text_).substr(position_).starts_with(piece);
    }

    bool take(std::string_view piece) {
        const bool found = comesNext(piece);
        position_ += found ? piece.size() : 0;
        return found;
    }

    void readNumberWithDecimals() {
        if (isWordLetter(previous()))
            words_ += ' ';
        readNumber();
        // "3,05" gives "três", the comma's name, "zero" and "cinco". The inner loop leaves the
        // last digit to readNumber, so "3,0" still ends in "zero".
        while ((peek() == ',' || peek() == '.') && text::isDigit(peek(1))) {
            words_ += characterName(text_[position_++]) + ' ';
            for (; peek() == '0' && text::isDigit(peek(1)); ++position_)
                words_ += "zero ";
            readNumber();
        }
    }

    void readNumber() {
        const auto digits = readDigits();
        // Up to 15 digits fit both std::stoull and the scales of cardinalWords.
        if (digits.size() > mostDigitsOfAValue) {
            for (const char digit : digits)
                words_ += cardinalWords(digit - '0') + ' ';
            return;
        }
        const auto value = std::stoull(digits);
        const auto* ordinal = std::ranges::find_if(ordinalSigns, [&](const auto& row) { return comesNext(row.sign); });
        if (take("°"_l1)) {
            words_ += text::concat(cardinalWords(value), " ", degreeWord(value));
        } else if (ordinal == std::end(ordinalSigns)) {
            words_ += cardinalWords(value);
        } else {
            position_ += ordinal->sign.size();
            words_ += text::concat(ordinalWords(value, ordinal->gender), ordinal->ending);
        }
        words_ += ' ';
    }

    /// All the digits of a number, without the points between its thousands.
    std::string readDigits() {
        std::string digits;
        while (text::isDigit(peek())) {
            digits += text_[position_++];
            // "1.234.567" is read as one number. After nothing but zeros a point is no separator,
            // so "0.125" stays a decimal.
            if (atThousandsSeparator() && digits.find_first_not_of('0') != std::string::npos)
                ++position_;
        }
        return digits;
    }

    bool atThousandsSeparator() const {
        using text::isDigit;
        // Exactly three digits must follow the point; "1.2345" is thus a decimal.
        return peek() == '.' && isDigit(peek(1)) && isDigit(peek(2)) && isDigit(peek(3)) && !isDigit(peek(4));
    }

    void readWord() {
        const auto start = position_;
        // A hyphen is part of the word only right after a letter, so "guarda-chuva" stays whole.
        while (isWordLetter(peek()) || (peek() == '-' && isWordLetter(previous())))
            ++position_;
        const auto word = std::string_view(text_).substr(start, position_ - start);
        const auto expansion = peek() == '.' ? findAbbreviation(abbreviations_, word) : std::string_view();

        // The point after a known abbreviation is dropped only when a blank follows. At the end of
        // the text the word stays as written, and its point can close the sentence.
        if (!expansion.empty() && comesNext(". ")) {
            words_ += expansion;
            ++position_;
        } else if (expansion.empty() && std::ranges::none_of(word, isVowel)) {
            words_ += spell(word);
        } else {
            words_ += word;
        }
    }

    void readSign() {
        if (take("...")) {
            words_ += "... ";
            return;
        }
        const char sign = peek();
        // A point with something other than a blank after it, as in "a.b", is named and doesn't
        // end a sentence.
        const bool isInnerStop = sign == '.' && position_ + 1 < text_.size() && peek(1) != ' ';
        // A dash between words, or a hyphen between the parts of a telephone number, a range or a code.
        const bool isPause =
            (previous() == ' ' && peek(1) == ' ') || (text::isDigit(previous()) && text::isDigit(peek(1)));
        // The pause test comes first: "10-20" gets a comma, while "-5" gives "menos cinco".
        if (sign == '-' && isPause)
            words_ += ',';
        else if (sign == '-' && text::isDigit(peek(1)))
            words_ += "menos ";
        else if (isPunctuation(sign) && !isInnerStop)
            words_ += sign;
        else
            words_ += text::concat(" ", characterName(sign), " ");
        ++position_;
    }

    std::string text_;
    const Abbreviations& abbreviations_;
    std::size_t position_ = 0;
    std::string words_;
};

} // namespace

std::string normalizeText(std::string_view text, const Abbreviations& abbreviations) {
    // The name of a single character is normalised like other text. Fractions are written out
    // before the pass, while the digits they follow are still digits.
    return Normalizer(text.size() == 1 ? characterName(text.front()) : withFractionsInWords(text), abbreviations).run();
}

} // namespace quelmar::tts
