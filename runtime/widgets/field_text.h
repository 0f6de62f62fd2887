#pragma once

#include <string>
#include <string_view>

namespace quelmar::runtime {

/// The text of a field and its cursor. The text always has the field's length: blanks fill it up, and what is pushed
/// past its end is lost. The cursor counts from 0, and may stand just after the last place.
class FieldText {
public:
    FieldText(std::string_view text, std::size_t length);

    std::size_t length() const { return text_.size(); }
    std::string_view padded() const { return text_; }

    /// Without the trailing blanks.
    std::string_view value() const;

    /// What lies between two places, whichever comes first.
    std::string_view between(std::size_t a, std::size_t b) const;

    std::size_t cursor() const { return cursor_; }
    void moveTo(std::size_t place);

    /// A blank when the cursor is after the last place.
    char underCursor() const { return cursor_ < length() ? text_[cursor_] : ' '; }

    /// Leaves the cursor after what was inserted.
    void insert(std::string_view piece);

    /// Removes so many characters at the cursor, and returns them.
    std::string erase(std::size_t count);

    /// Leaves the cursor at the start.
    void assign(std::string_view text);

    /// To the start of the next word. False when there is none: the cursor is then after the last one.
    bool wordRight();

    /// To the next character that is not a blank, and otherwise like `wordRight`.
    bool skipBlanks();

    /// To the start of the word before the cursor. False when there is none: the cursor is then at the start.
    bool wordLeft();

    /// Moves past the next number, word or lone sign, and returns it. When only blanks follow, the cursor stays.
    std::string_view takeItem();

    /// The run of anything but blanks around the cursor.
    std::string_view wordAtCursor() const;

private:
    void skipForward(bool (*belongs)(char));
    void skipBack(bool (*belongs)(char));

    std::string text_;
    std::size_t cursor_ = 0;
};

} // namespace quelmar::runtime
