/*
 * Takes the reply and forward prefixes and the list tags of a subject apart, and joins them again
 * in a uniform way. One half of the work picks out the tag and prefix to keep, the other removes
 * them all from the text, and the two halves read the same original subject. The remaining
 * functions combine these results or trim them for display.
 */
#include "mail/mime/subjects.h"

#include "text/latin1.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

constexpr auto npos = std::string_view::npos;
// Each ends in a colon and a blank, so none is the start of another and their order doesn't
// matter.
constexpr std::string_view prefixes[] = {"RES: ", "ENC: ", "RE: ", "EN: ", "FW: ", "FWD: "};

/// As it is written in the subject; empty when there is none.
std::string_view leadingPrefix(std::string_view subject) {
    for (const auto prefix : prefixes)
        if (text::startsWithIgnoringCase(subject, prefix))
            return subject.substr(0, prefix.size());
    return {};
}

struct Tag {
    std::size_t start = 0;
    std::string_view text; ///< with its brackets; empty when there is no tag
};

Tag findTag(std::string_view subject) {
    // Without a "[", the second search starts at `npos` and finds nothing either.
    const auto start = subject.find('[');
    const auto end = subject.find(']', start);
    return end == npos ? Tag{} : Tag{start, subject.substr(start, end + 1 - start)};
}

std::string withoutPrefixes(std::string_view subject) {
    std::string kept;
    while (!subject.empty()) {
        // Judged by what was kept, so that "More: x" stays whole while both prefixes of "Re: Fw:
        // x" go.
        const bool isInsideWord = !kept.empty() && (text::isLetter(kept.back()) || text::isDigit(kept.back()));
        const auto prefix = isInsideWord ? "" : leadingPrefix(subject);
        if (prefix.empty())
            kept += subject.front();
        subject.remove_prefix(prefix.empty() ? 1 : prefix.size());
    }
    return kept;
}

std::string withoutTags(std::string_view subject) {
    std::string kept;
    for (auto tag = findTag(subject); !tag.text.empty(); tag = findTag(subject)) {
        kept += subject.substr(0, tag.start);
        subject.remove_prefix(tag.start + tag.text.size());
    }
    kept += subject;
    return kept;
}

} // namespace

std::string extractSubjectTagAndPrefix(std::string_view subject) {
    subject = text::trimLeft(subject);
    const auto tag = findTag(subject);
    if (tag.start == 0 && tag.text.size() > 2)
        return text::concat(tag.text, " ", leadingPrefix(text::trimLeft(subject.substr(tag.text.size()))));
    // A tag further on moves to the front: "Oi [x] y" gives "[x] ". The blank is added to the
    // prefix's own, so "Re: Oi" gives "Re: " and one more.
    return text::concat(leadingPrefix(subject), tag.start >= 2 ? tag.text : "", " ");
}

std::string stripSubjectPrefixes(std::string_view subject) {
    // Prefixes go first: in "a[x]Re: b" the "]" still shows that "Re: " begins a word.
    return std::string(text::trimLeft(withoutTags(withoutPrefixes(subject))));
}

std::string normaliseSubject(std::string_view subject) {
    return extractSubjectTagAndPrefix(subject) + stripSubjectPrefixes(subject);
}

std::string_view shownSubject(std::string_view subject) {
    subject = text::trim(subject);
    // A lone quote must not count as both ends of a pair.
    const auto inside = subject.size() >= 2 ? subject.substr(1, subject.size() - 2) : std::string_view();
    const bool isEnclosed =
        subject.size() >= 2 && subject.starts_with('"') && subject.ends_with('"') && !text::contains(inside, '"');
    return isEnclosed ? inside : subject;
}

std::string writtenSubject(std::string_view subject) {
    const auto tagAndPrefix = extractSubjectTagAndPrefix(subject);
    const auto head = text::trim(tagAndPrefix);
    return text::concat(head, head.empty() ? "" : " ", stripSubjectPrefixes(subject));
}

} // namespace quelmar::mail
