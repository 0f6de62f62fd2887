#include "mail/receive/letter_summary.h"

#include "mail/mime/addresses.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/header_date.h"
#include "mail/mime/header_reader.h"
#include "mail/mime/subjects.h"
#include "text/latin1.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

constexpr std::size_t longestText = 255;

std::string textOf(const HeaderField& field) {
    return decodeHeaderText(field.value()).substr(0, longestText);
}

std::string nameIn(std::string_view sender) {
    const auto name = extractCommentName(sender);
    const auto bracket = name.find('<');
    return std::string(text::trim(bracket > 1 ? name.substr(0, bracket) : name));
}

std::string addressIn(std::string_view sender) {
    const auto bracket = sender.find('<');
    if (bracket == std::string_view::npos)
        return std::string(sender);
    sender.remove_prefix(bracket + 1);
    return std::string(sender.substr(0, sender.find('>')));
}

} // namespace

LetterSummary summariseLetter(std::string_view header, std::uint64_t size) {
    LetterSummary summary{.size = size};
    HeaderReader reader(header);
    while (const auto field = reader.readHeaderField()) {
        if (field->isNamed("From")) {
            const auto sender = textOf(*field);
            summary.name = nameIn(sender);
            summary.address = addressIn(sender);
        } else if (field->isNamed("Subject")) {
            summary.subject = normaliseSubject(textOf(*field));
        } else if (field->isNamed("Date")) {
            summary.date = formatHeaderDate(textOf(*field), DateForm::Short);
        } else if (field->isNamed("Reply-To")) {
            summary.replyTo = textOf(*field);
        } else if (text::contains(text::upperCaseAscii(field->folded), "BOUNDARY")) {
            summary.hasBoundary = true;
        }
    }
    return summary;
}

} // namespace quelmar::mail
