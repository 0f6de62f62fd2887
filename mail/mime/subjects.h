#pragma once

#include <string>
#include <string_view>

// A prefix is "RES: ", "ENC: ", "RE: ", "EN: ", "FW: " or "FWD: ", in any case. A tag is a mailing list's name in
// square brackets.

namespace quelmar::mail {

/// The tag and the leading prefix, in the order in which they stand: "[lista] Re: " or "Re: [lista] ".
/// A subject with neither gives one blank.
std::string extractSubjectTagAndPrefix(std::string_view subject);

/// Without every prefix that begins a word, every group in square brackets, and the blanks left at the start.
std::string stripSubjectPrefixes(std::string_view subject);

/// The two joined, which is how a subject is kept, sorted and spoken: "Re: [lista] RE: Oi" gives "Re: [lista] Oi",
/// and "Oi" gives " Oi".
std::string normaliseSubject(std::string_view subject);

/// A kept subject as the letter list shows and says it: trimmed, and without the double quotes that enclose it whole,
/// if one pair does and no other quote stands inside. Any other quote stays, as written.
std::string_view shownSubject(std::string_view subject);

/// A kept subject as it is written after another prefix, or in a quoted letter: one blank after its own tag and
/// prefix, and none before. "Re:  Oi" gives "Re: Oi", and " Oi" gives "Oi".
std::string writtenSubject(std::string_view subject);

} // namespace quelmar::mail
