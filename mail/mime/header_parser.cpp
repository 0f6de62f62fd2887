#include "mail/mime/header_parser.h"

#include "mail/mime/addresses.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/parameters.h"
#include "mail/mime/subjects.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>
#include <bitset>
#include <set>
#include <utility>

namespace quelmar::mail {
namespace {

/// Like `decodeHeaderText`, but encoded words stay.
std::string asWritten(std::string_view value) {
    return text::blankControls(text::trim(text::editedTextToLatin1(value)));
}

std::string asSubject(std::string_view value) {
    return normaliseSubject(decodeHeaderText(value));
}

struct LetterField {
    std::string_view name;
    std::string TCarta::*member;
    std::string (*read)(std::string_view value);
};

constexpr LetterField letterFields[] = {
    {"Delivered-To", &TCarta::deliveredTo, asWritten},
    {"From", &TCarta::from, decodeHeaderText},
    {"To", &TCarta::to, decodeHeaderText},
    {"Subject", &TCarta::subject, asSubject},
    {"Reply-To", &TCarta::replyTo, decodeHeaderText},
    {"Date", &TCarta::date, asWritten},
    {"MIME-Version", &TCarta::mimeVersion, asWritten},
    {"Cc", &TCarta::cc, asWritten},
    {"Message-ID", &TCarta::messageId, asWritten},
};

/// Each delivery adds a Delivered-To, and the last one is kept.
bool keepsLast(std::string TCarta::*member) {
    return member == &TCarta::deliveredTo;
}

/// The fields that a letter has given so far. A second one of a name is passed over, as common readers do: one added
/// at the end of a header must not change who sent the letter.
class LetterFields {
public:
    explicit LetterFields(TCarta& letter) : letter_(letter) {}

    void read(const HeaderField& field) {
        for (std::size_t index = 0; index < std::size(letterFields); ++index) {
            const auto& [name, member, read] = letterFields[index];
            if (field.isNamed(name) && (keepsLast(member) || !seen_.test(index))) {
                seen_.set(index);
                letter_.*member = read(field.value());
            }
        }
    }

private:
    TCarta& letter_;
    std::bitset<std::size(letterFields)> seen_;
};

void takeFileName(const ParameterizedValue& value, std::string_view parameter, std::string& fileName) {
    if (auto given = value.fileNameOf(parameter); !given.empty())
        fileName = std::move(given);
}

/// With a blank for each comment (RFC 822, 3.4.3).
std::string withoutComments(std::string_view value) {
    std::string kept;
    int depth = 0;
    for (std::size_t at = 0; at < value.size(); ++at) {
        const char c = value[at];
        if (depth > 0 && c == '\\')
            ++at;
        else if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            kept += --depth == 0 ? " " : "";
        else if (depth == 0)
            kept += c;
    }
    return kept;
}

bool isTokenCharacter(char c) {
    constexpr std::string_view specials = "()<>@,;:\\\"/[]?= ";
    return text::codeOf(c) > 32 && text::codeOf(c) < 127 && !text::contains(specials, c);
}

std::string_view takeToken(std::string_view& rest) {
    rest = text::trimLeft(rest);
    const auto token =
        rest.substr(0, static_cast<std::size_t>(std::ranges::find_if_not(rest, isTokenCharacter) - rest.begin()));
    rest.remove_prefix(token.size());
    return token;
}

struct MediaType {
    std::string type;      ///< empty when the value doesn't start with a token, "/" and a token (RFC 2045, 5.1)
    std::string_view rest; ///< what follows it before the first ";"
};

/// Blanks and comments may stand around the "/".
MediaType readMediaType(std::string_view head) {
    auto rest = head;
    const auto type = takeToken(rest);
    rest = text::trimLeft(rest);
    if (type.empty() || !rest.starts_with('/'))
        return {};
    rest.remove_prefix(1);
    const auto subtype = takeToken(rest);
    if (subtype.empty())
        return {};
    return {text::concat(type, "/", subtype), text::trim(rest)};
}

/// A type that can't be read is plain text, and only a multipart has parts. A type whose parameters lost the ";"
/// before them holds, and so do they.
void parseContentType(std::string_view fieldValue, TEstrutura& node, std::string& fileName) {
    const auto tail = fieldValue.substr(std::min(fieldValue.find(';'), fieldValue.size()));
    const auto head = withoutComments(text::editedTextToLatin1(fieldValue.substr(0, fieldValue.size() - tail.size())));
    const auto [type, rest] = readMediaType(head);
    const auto repaired = rest.empty() ? std::string() : text::concat(type, ";", rest, tail);
    const ParameterizedValue value(rest.empty() ? fieldValue : std::string_view(repaired));
    node.mediaType = type.empty() ? std::string(plainTextType) : type;
    node.typeParameter = value.textOf("type");
    node.boundary = text::startsWithIgnoringCase(node.mediaType, "multipart/")
                        ? std::string(text::trimRight(value.bytesOf("boundary")))
                        : std::string();
    node.charset = value.textOf("charset");
    takeFileName(value, "name", fileName);
}

/// What the fields that letters and parts share have given so far. Of each, only the first counts: common readers
/// pass over a stray second one.
struct ContentFields {
    TEstrutura& node;
    std::string& fileName;
    bool hasType = false;
    bool hasEncoding = false;
    bool hasDisposition = false;

    /// Reads the field if it is Content-Type or Content-Transfer-Encoding.
    void read(const HeaderField& field) {
        if (field.isNamed("Content-Type") && !std::exchange(hasType, true))
            parseContentType(field.value(), node, fileName);
        else if (field.isNamed("Content-Transfer-Encoding") && !std::exchange(hasEncoding, true))
            node.transferEncoding = asWritten(field.value());
    }

    /// True for the first Content-Disposition, which the caller reads.
    bool isFirstDisposition(const HeaderField& field) {
        return field.isNamed("Content-Disposition") && !std::exchange(hasDisposition, true);
    }
};

/// The words of an address list, among which its addresses stand whole.
std::set<std::string_view> wordsOf(std::string_view addresses) {
    std::set<std::string_view> words;
    while (!addresses.empty()) {
        const auto word = addresses.substr(0, addresses.find_first_of(" ,:;<>()\""));
        words.insert(word);
        addresses.remove_prefix(std::min(word.size() + 1, addresses.size()));
    }
    return words;
}

std::string findBlindCopies(const std::vector<std::string>& envelope, const TCarta& letter) {
    const auto visible = text::concat(letter.to, " ", letter.cc);
    const auto named = wordsOf(visible);
    // A letter to undisclosed recipients has no main one: its envelope may well begin with a blind copy.
    const std::size_t mainRecipients = text::contains(letter.to, '@') ? 1 : 0;

    std::string blindCopies;
    for (auto i = mainRecipients; i < envelope.size(); ++i)
        if (!named.contains(envelope[i]))
            blindCopies += envelope[i] + ',';
    if (!blindCopies.empty() && !text::isBlank(visible))
        blindCopies.pop_back();
    return blindCopies;
}

} // namespace

TEstrutura parseLetterHeader(HeaderReader& header) {
    TEstrutura node{.letter = std::make_unique<TCarta>()};
    auto& letter = *node.letter;
    ContentFields content{node, letter.nameParameter};
    LetterFields fields(letter);
    std::vector<std::string> envelope;
    while (const auto field = header.readHeaderField()) {
        if (field->isNamed("RCPT TO")) {
            envelope.push_back(asWritten(stripAngleBrackets(field->value())));
        } else if (content.isFirstDisposition(*field)) {
            node.contentDisposition = asWritten(field->value());
            if (letter.nameParameter.empty())
                takeFileName(ParameterizedValue(field->value()), "filename", letter.nameParameter);
        } else {
            fields.read(*field);
            content.read(*field);
        }
    }
    if (!envelope.empty())
        letter.bcc = findBlindCopies(envelope, letter);
    letter.headerLoaded = true;
    return node;
}

std::string parseLetterField(HeaderReader& header, std::string TCarta::*member) {
    const auto& wanted = *std::ranges::find(letterFields, member, &LetterField::member);
    std::string value;
    while (const auto field = header.readHeaderField()) {
        if (field->isNamed(wanted.name)) {
            value = wanted.read(field->value());
            if (!keepsLast(member))
                break;
        }
    }
    return value;
}

std::string parseFieldInUtf8(HeaderReader& header, std::string_view name) {
    while (const auto field = header.readHeaderField())
        if (field->isNamed(name))
            return text::blankControls(text::trim(decodeEncodedWordsToUtf8(text::editedTextToUtf8(field->value()))));
    return {};
}

TEstrutura parsePartHeader(HeaderReader& header) {
    TEstrutura node{.part = std::make_unique<TParte>()};
    auto& part = *node.part;
    ContentFields content{node, part.fileName};
    while (const auto field = header.readHeaderField()) {
        if (field->isNamed("Content-Description")) {
            part.description = asWritten(field->value());
        } else if (field->isNamed("Content-ID")) {
            part.contentId = asWritten(field->value());
        } else if (content.isFirstDisposition(*field)) {
            const ParameterizedValue value(field->value());
            node.contentDisposition = asWritten(value.head());
            takeFileName(value, "filename", part.fileName);
        } else {
            content.read(*field);
        }
    }
    return node;
}

} // namespace quelmar::mail
