/*
 * Draws from a letter's header what is needed to describe it, in one pass over the fields. Sender,
 * subject, date and reply address each come from the first field of their name, decoded and cut to
 * a limit before they are taken apart or reformatted. The size is the caller's to give.
 */
#include "mail/receive/letter_summary.h"

#include "mail/compose/address_list.h"
#include "mail/mime/addresses.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/header_date.h"
#include "mail/mime/header_reader.h"
#include "mail/mime/subjects.h"
#include "text/latin1.h"
#include "text/strings.h"

#include <utility>

namespace quelmar::mail {
namespace {

constexpr std::size_t longestText = 255;

std::string textOf(const HeaderField& field) {
    // Cut after decoding, so that the limit counts readable text and no encoded word is split by
    // it.
    return decodeHeaderText(field.value()).substr(0, longestText);
}

std::string nameIn(std::string_view sender) {
    const auto entries = splitAddresses(sender);
    const auto name = entries.empty() ? std::string() : nameOf(entries.front());
    // Without a name in the first entry, one given as a comment is tried.
    return name.empty() ? extractCommentName(sender) : name;
}

std::string addressIn(std::string_view sender) {
    const auto bracket = sender.find('<');
    if (bracket == std::string_view::npos)
        return std::string(sender);
    // Without a closing '>' the search gives npos, and everything after the '<' is taken.
    sender.remove_prefix(bracket + 1);
    return std::string(sender.substr(0, sender.find('>')));
}

} // namespace

LetterSummary summariseLetter(std::string_view header, std::uint64_t size) {
    LetterSummary summary{.size = size};
    HeaderReader reader(header);
    // The first of a field holds, as when the letter is read.
    bool hasSender = false;
    bool hasSubject = false;
    bool hasDate = false;
    bool hasReplyTo = false;
    while (const auto field = reader.readHeaderField()) {
        // The flag rises only when the name matches. It marks an empty first field as found too,
        // which a test for empty text would miss.
        if (field->isNamed("From") && !std::exchange(hasSender, true)) {
            const auto sender = textOf(*field);
            summary.name = nameIn(sender);
            summary.address = addressIn(sender);
        } else if (field->isNamed("Subject") && !std::exchange(hasSubject, true)) {
            summary.subject = normaliseSubject(textOf(*field));
        } else if (field->isNamed("Date") && !std::exchange(hasDate, true)) {
            summary.date = formatHeaderDate(textOf(*field), DateForm::Short);
        } else if (field->isNamed("Reply-To") && !std::exchange(hasReplyTo, true)) {
            summary.replyTo = textOf(*field);
        } else if (text::contains(text::upperCaseAscii(field->folded), "BOUNDARY")) {
            summary.hasBoundary = true;
        }
    }
    return summary;
}

} // namespace quelmar::mail
