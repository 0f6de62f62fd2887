/*
 * Keeps a field's text at a fixed length and moves a cursor through it by words, numbers and
 * blanks. Whatever changes the text cuts or fills its end in the same step, so a cursor from 0 to
 * the length stays valid. The moves are built on two helpers that go on for as long as the next
 * character passes a test.
 */
#include "runtime/widgets/field_text.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::runtime {
namespace {

bool isSpace(char c) {
    return c == ' ';
}

} // namespace

FieldText::FieldText(std::string_view text, std::size_t length) : text_(text::padOrCut(text, length)) {}

std::string_view FieldText::value() const {
    // In a text of blanks alone the search gives `npos`, and adding 1 makes that 0: the value is
    // empty.
    return padded().substr(0, text_.find_last_not_of(' ') + 1);
}

std::string_view FieldText::between(std::size_t a, std::size_t b) const {
    const auto [start, end] = std::minmax(a, b);
    return padded().substr(start, end - start);
}

void FieldText::moveTo(std::size_t place) {
    cursor_ = std::min(place, length());
}

void FieldText::insert(std::string_view piece) {
    const auto fixedLength = length();
    // With the cursor at 1, an "x" turns "abcd" into "axbc".
    text_.insert(cursor_, piece).resize(fixedLength);
    moveTo(cursor_ + piece.size());
}

std::string FieldText::erase(std::size_t count) {
    // Near the end fewer than `count` characters may be there, so the filling goes by what was
    // really removed.
    auto removed = text_.substr(cursor_, count);
    text_.erase(cursor_, count).append(removed.size(), ' ');
    return removed;
}

// The new text is built before the old one is replaced, so `text` may be a view into this very
// object.
void FieldText::assign(std::string_view text) {
    *this = FieldText(text, length());
}

bool FieldText::wordRight() {
    const bool isNumber = text::isDigit(underCursor());
    // The step comes first, so that a lone sign is passed as well. In "ab, cd" the cursor goes
    // from 0 to the comma, and from there to the "c".
    moveTo(cursor_ + 1);
    skipForward(isNumber ? text::isDigit : text::isLetter);
    return skipBlanks();
}

bool FieldText::skipBlanks() {
    skipForward(isSpace);
    if (cursor_ < length())
        return true;
    // After the last word, not after the blanks that fill up the field.
    cursor_ = value().size();
    return false;
}

bool FieldText::wordLeft() {
    skipBack(isSpace);
    if (cursor_ == 0)
        return false;
    --cursor_;
    // A sign after a word goes along with it: from the end of "ab, " the cursor moves to 0.
    skipBack(text::isDigit(underCursor()) ? text::isDigit : text::isLetter);
    return true;
}

std::string_view FieldText::takeItem() {
    const auto start = text_.find_first_not_of(' ', cursor_);
    if (start == std::string::npos)
        return {};
    cursor_ = start + 1;
    // A hyphen begins a number, so "-12" is one item. Other signs are items of one character.
    if (const char first = text_[start]; text::isDigit(first) || first == '-')
        skipForward(text::isDigit);
    else if (text::isLetter(first))
        skipForward(text::isLetter);
    return between(start, cursor_);
}

std::string_view FieldText::wordAtCursor() const {
    // Without a blank before the cursor `npos + 1` is 0, the start of the text; without one after
    // it, the length is the end.
    const auto start = padded().substr(0, cursor_).rfind(' ') + 1;
    return between(start, std::min(text_.find(' ', cursor_), length()));
}

void FieldText::skipForward(bool (*belongs)(char)) {
    while (cursor_ < length() && belongs(text_[cursor_]))
        ++cursor_;
}

void FieldText::skipBack(bool (*belongs)(char)) {
    while (cursor_ > 0 && belongs(text_[cursor_ - 1]))
        --cursor_;
}

} // namespace quelmar::runtime
