#include "mail/reading/quoting.h"

#include "mail/compose/address_list.h"
#include "mail/mime/header_date.h"
#include "mail/mime/subjects.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace quelmar::mail {

bool isPlainText(const TEstrutura& leaf) {
    return text::equalsIgnoringCase(getPartTypeText(leaf), plainTextType);
}

Result<std::string> extractLetterText(const OpenLetter& letter) {
    const auto& first = *letter.leafParts().front();
    if (!isPlainText(first))
        return std::string();
    const auto decoded = letter.decodePartText(first);
    if (!decoded)
        return decoded.error();

    std::string lines;
    for (std::string_view rest = *decoded; !rest.empty();)
        lines.append(text::takeLine(rest)).push_back('\n');
    return lines;
}

Result<std::string> quoteOriginal(const OpenLetter& letter) {
    const auto body = extractLetterText(letter);
    if (!body)
        return body.error();
    // The file is in UTF-8, so the fields keep the characters that Latin-1 lacks.
    const auto& fields = *letter.root().letter;
    const auto date = text::convertLatin1ToUtf8(formatHeaderDate(fields.date, DateForm::Long));
    return text::concat("\n-----Mensagem original-----\nDe: ", showAddresses(letter.fieldInUtf8("From")),
                        "\nPara: ", showAddresses(letter.fieldInUtf8("To")), "\nData: ", date,
                        "\nAssunto: ", writtenSubject(normaliseSubject(letter.fieldInUtf8("Subject"))), "\n\n", *body);
}

} // namespace quelmar::mail
