#pragma once

#include "runtime/runtime.h"

#include <optional>
#include <string>

namespace quelmar::runtime {

/// Where and how one line is edited. The defaults suit the answer to a question: the whole of the cursor's row.
struct Field {
    static constexpr int longest = 2048;
    static constexpr int usualLength = 255;

    std::optional<Position> at;
    int maxLength = usualLength;
    int width = screenColumns; ///< how much is shown at a time; it never goes beyond the row
    bool editable = true;
    std::string_view directory; ///< of the files that Ctrl+F3 opens; empty for the start directory
};

/// The talking editor. Returns the key that ended it: Enter, Ctrl+Enter, Tab, Esc, or a special key that it has no use
/// for. Whatever the key, `text` is then what the field held, without trailing blanks, and the cursor is at its start.
Key editField(Runtime& runtime, std::string& text, const Field& field = {});

/// The field from the cursor to the end of its row.
Field fieldAtCursor(const Screen& screen);

/// `editField` in the `fieldAtCursor`.
Key editFieldHere(Runtime& runtime, std::string& text);

/// A line typed at the cursor, and a line break. Esc gives the empty text.
std::string readLineSpoken(Runtime& runtime);

/// The same for a whole number; nothing when what was typed is not one. Esc only ends the typing.
std::optional<int> readIntSpoken(Runtime& runtime);

/// The editor for passwords. It puts no character on the screen, and speaks the text only when asked to.
Key editSilentField(Runtime& runtime, std::string& text, const Field& field = {});

} // namespace quelmar::runtime
