#include "mail/compose/letter_head.h"

#include "mail/mime/encoded_words.h"
#include "mail/mime/quoted_printable.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>

namespace quelmar::mail {
namespace {

using platform::OutputFile;
using text::concat;

constexpr std::string_view entriesOnOwnLines = ",\r\n    ";

std::string bracketed(std::string_view entry) {
    return concat("<", addressOf(entry), ">");
}

void writeRcptLinesOfList(OutputFile& letter, const AddressList& list) {
    for (const auto& entry : list)
        letter.writeLine("RCPT TO:" + bracketed(entry));
}

std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

std::string formatDate(const platform::LocalTime& now) {
    constexpr std::array months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int offset = std::abs(now.minutesEastOfUtc);
    return concat(std::to_string(now.day), " ", months.at(static_cast<std::size_t>(now.month - 1)), " ",
                  std::to_string(now.year), " ", twoDigits(now.hour), ":", twoDigits(now.minute), ":",
                  twoDigits(now.second), now.minutesEastOfUtc < 0 ? " -" : " +", twoDigits(offset / 60),
                  twoDigits(offset % 60));
}

/// What may stand after the at sign of a Message-ID (RFC 5322, 3.6.4): a dot-atom.
bool isDotAtom(std::string_view domain) {
    const auto isAtomCharacter = [](char c) {
        return text::isAsciiLetter(c) || text::isDigit(c) || text::contains("!#$%&'*+-/=?^_`{|}~", c);
    };
    return !domain.empty() && !domain.starts_with('.') && !domain.ends_with('.') && !text::contains(domain, "..") &&
           std::ranges::all_of(domain, [&](char c) { return c == '.' || isAtomCharacter(c); });
}

/// Unique wherever and whenever it is made: besides the moment, 128 random bits.
std::string makeMessageId(std::string_view senderAddress, const platform::LocalTime& now) {
    const auto address = addressOf(senderAddress);
    const auto at = address.rfind('@');
    const auto domain = at == std::string::npos ? std::string_view() : std::string_view(address).substr(at + 1);
    constexpr std::string_view hexDigits = "0123456789abcdef";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> digit(0, hexDigits.size() - 1);
    std::string random;
    for (int i = 0; i < 32; ++i)
        random += hexDigits[digit(source)];
    return concat("<", std::to_string(now.year), twoDigits(now.month), twoDigits(now.day), twoDigits(now.hour),
                  twoDigits(now.minute), twoDigits(now.second), ".", random, "@",
                  isDotAtom(domain) ? domain : "quelmar.invalid", ">");
}

/// Which charset the words of a field are in.
enum class Words { Latin1, Utf8 };

constexpr bool isUtf8Continuation(char c) {
    return (text::codeOf(c) & 0xC0) == 0x80;
}

/// Bytes in a word of a subject, which stands beside its field's name within 78.
constexpr std::size_t perSubjectWord = 34;

/// Bytes in a word of a name: as many as a word of 75 can hold (RFC 2047, 2), since some readers put a blank between
/// two words of a name, which they shouldn't (RFC 2047, 6.2).
constexpr std::size_t perNameWord = 42;

/// Readers take a text that isn't ASCII only as encoded words (RFC 2047, 5), none of which splits a character. Even an
/// empty text is one.
std::string encodeWords(std::string_view text, Words words, std::size_t perWord = perNameWord,
                        std::string_view separator = " ") {
    std::string encoded;
    do {
        auto length = std::min(perWord, text.size());
        while (words == Words::Utf8 && length > 1 && length < text.size() && isUtf8Continuation(text[length]))
            --length;
        const auto piece = text.substr(0, length);
        encoded.append(encoded.empty() ? "" : separator)
            .append(words == Words::Utf8 ? encodeUtf8HeaderWord(piece) : encodeHeaderWord(piece));
        text.remove_prefix(length);
    } while (!text.empty());
    return encoded;
}

std::string withQuotedName(std::string_view name, const Sender& sender) {
    const auto clean = text::blankControls(name);
    if (!text::isAscii(clean))
        return concat(encodeWords(clean, Words::Latin1), " ", bracketed(sender.address));
    const auto escaped = text::replaceAll(text::replaceAll(clean, "\\", "\\\\"), "\"", "\\\"");
    return concat("\"", escaped, "\" ", bracketed(sender.address));
}

/// An entry as it was given, unless its name needs encoding.
std::string formatEntry(std::string_view entry, Words words = Words::Latin1) {
    const auto name = nameOf(entry);
    return text::isAscii(name) ? text::blankControls(entry) : concat(encodeWords(name, words), " ", bracketed(entry));
}

std::string formatFrom(const Draft& draft) {
    const auto name = text::blankControls(draft.sender.name);
    if (name.empty())
        return bracketed(draft.sender.address);
    return withQuotedName(name, draft.sender);
}

std::string formatReplyTo(const Draft& draft) {
    if (draft.style == LetterStyle::Bulk)
        return formatFrom(draft);
    if (!draft.sender.replyToAddress.empty())
        return formatEntry(draft.sender.replyToAddress);
    return withQuotedName(draft.sender.name, draft.sender);
}

/// An entry that would make its line too long for a server goes without its name.
std::string formatEntries(AddressList list, std::string_view separator, Words words = Words::Latin1) {
    for (auto& entry : list) {
        auto formatted = formatEntry(entry, words);
        entry = formatted.size() < longestMailLine / 2 ? std::move(formatted) : bracketed(entry);
    }
    return joinAddresses(list, separator);
}

/// On one line while they fit there, else each on a line of its own.
std::string formatTo(const Draft& draft) {
    const auto inOwnWords = draft.recipientWords.standFor(draft.recipient);
    const auto words = inOwnWords ? Words::Utf8 : Words::Latin1;
    const auto recipients = listMainRecipients(inOwnWords.value_or(draft.recipient));
    if (recipients.empty())
        return std::string(undisclosedRecipient);
    const auto oneLine = formatEntries(recipients, ", ", words);
    return std::string_view("To: ").size() + oneLine.size() <= longestHeaderLine
               ? oneLine
               : formatEntries(recipients, entriesOnOwnLines, words);
}

std::string formatSubject(const Draft& draft) {
    const auto inOwnWords = draft.subjectWords.standFor(draft.subject);
    return encodeWords(text::blankControls(inOwnWords.value_or(draft.subject)),
                       inOwnWords ? Words::Utf8 : Words::Latin1, perSubjectWord, "\r\n ");
}

/// Where a line may fold: at a blank outside quotes that leaves the line within 78, else at the first blank past
/// that; never before `first`. None for a line that has no such blank.
std::size_t findFold(std::string_view line, std::size_t first) {
    std::size_t within = std::string_view::npos;
    bool isQuoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '"' && (at == 0 || line[at - 1] != '\\'))
            isQuoted = !isQuoted;
        if (isQuoted || at < first || (line[at] != ' ' && line[at] != '\t') || text::isBlank(line.substr(0, at)))
            continue;
        if (at > longestHeaderLine)
            return within == std::string_view::npos ? at : within;
        within = at;
    }
    return within;
}

/// Each line of the field that passes 78 is folded where it can be (RFC 5322, 2.1.1, 3.2.2). A word longer than
/// that stays whole.
std::string folded(std::string_view field) {
    std::string lines;
    auto first = field.find(": ") + 2;
    for (auto rest = field;;) {
        const auto end = rest.find("\r\n");
        auto line = rest.substr(0, end);
        for (auto fold = findFold(line, first); line.size() > longestHeaderLine && fold != std::string_view::npos;
             fold = findFold(line, 1)) {
            lines += concat(line.substr(0, fold), "\r\n");
            line.remove_prefix(fold);
        }
        lines += line;
        if (end == std::string_view::npos)
            return lines;
        lines += "\r\n";
        rest.remove_prefix(end + 2);
        first = 1;
    }
}

void writeField(OutputFile& letter, std::string_view name, std::string_view value) {
    letter.writeLine(folded(concat(name, ": ", value)));
}

} // namespace

void writeEnvelope(OutputFile& letter, const Draft& draft) {
    letter.writeLine("MAIL FROM:" + bracketed(draft.sender.address));
    writeRcptLinesOfList(letter, listMainRecipients(draft.recipient));
    if (draft.hasPersonalCopy)
        writeRcptLinesOfList(letter, {draft.sender.address});
    writeRcptLinesOfList(letter, draft.carbonCopyList);
    writeRcptLinesOfList(letter, draft.blindCopyList);
    letter.writeLine("DATA");
}

void writeHeaderFields(OutputFile& letter, const Draft& draft, const platform::LocalTime& now) {
    letter.writeLine("Date: " + formatDate(now));
    letter.writeLine("Message-ID: " + makeMessageId(draft.sender.address, now));
    writeField(letter, "From", formatFrom(draft));
    writeField(letter, "To", formatTo(draft));
    writeField(letter, "Subject", formatSubject(draft));
    writeField(letter, "Reply-To", formatReplyTo(draft));
    if (!draft.carbonCopyList.empty())
        writeField(letter, "Cc", formatEntries(draft.carbonCopyList, entriesOnOwnLines));

    const bool isPlainText = draft.mimeBoundary.empty() && draft.textType == "text/plain";
    letter.writeLine(draft.style == LetterStyle::Bulk && !isPlainText ? "MIME-Version: 1.0" : "Mime-Version: 1.0");
}

} // namespace quelmar::mail
