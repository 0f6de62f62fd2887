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

/// Readers take a text that isn't ASCII only as encoded words (RFC 2047, 5), none of which splits a character. Even an
/// empty text is one.
std::string encodeWords(std::string_view text, Words words, std::size_t perWord, std::string_view separator) {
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

/// A line that holds encoded words (RFC 2047, 2), and any other header line (RFC 5322, 2.1.1).
constexpr std::size_t longestEncodedLine = 76;

std::size_t longestLineOf(std::string_view field) {
    return text::contains(field, "=?") ? longestEncodedLine : longestHeaderLine;
}

/// An encoded word of a name leaves room on its line for the longest field name that a name stands in.
constexpr std::size_t longestNameWord = longestEncodedLine - std::string_view("Reply-To: ").size();

/// What may stand in an atom (RFC 5322, 3.2.3); a word that looks like an encoded word is not one.
bool isAtom(std::string_view word) {
    const auto isAtomCharacter = [](char c) {
        return text::isAsciiLetter(c) || text::isDigit(c) || text::contains("!#$%&'*+-/=?^_`{|}~", c);
    };
    return !word.starts_with("=?") && std::ranges::all_of(word, isAtomCharacter);
}

/// The text as one Q-encoded word, with what a phrase allows left as it is (RFC 2047, 4.2 and 5).
std::string encodeQWord(std::string_view text, std::string_view charset) {
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    auto encoded = concat("=?", charset, "?Q?");
    for (const char c : text) {
        if (c == ' ')
            encoded += '_';
        else if (text::isAsciiLetter(c) || text::isDigit(c) || text::contains("!*+-/", c))
            encoded += c;
        else
            encoded.append({'=', hexDigits[text::codeOf(c) >> 4], hexDigits[text::codeOf(c) & 0xF]});
    }
    return encoded + "?=";
}

/// The shorter of the Q and the B form.
std::string encodeNameWord(std::string_view text, Words words) {
    auto q = encodeQWord(text, words == Words::Utf8 ? "utf-8" : "iso-8859-1");
    auto b = words == Words::Utf8 ? encodeUtf8HeaderWord(text) : encodeHeaderWord(text);
    return q.size() <= b.size() ? q : b;
}

/// The longest start of `text` that fits one word of a name, cut between characters; at least one character.
std::size_t fittingStart(std::string_view text, Words words) {
    std::size_t length = 1;
    for (auto next = length; next <= text.size(); ++next) {
        if (next < text.size() && words == Words::Utf8 && isUtf8Continuation(text[next]))
            continue;
        if (encodeNameWord(text.substr(0, next), words).size() > longestNameWord)
            break;
        length = next;
    }
    while (words == Words::Utf8 && length < text.size() && isUtf8Continuation(text[length]))
        ++length;
    return length;
}

/// Words that follow one another, each blank inside the word before it. Two encoded words are cut only between words,
/// so that a reader that follows RFC 2047, 6.2 reads it as it was; a single word too long for one is cut between
/// characters.
void appendEncodedRun(std::vector<std::string>& tokens, std::string_view run, Words words) {
    while (!run.empty()) {
        auto length = run.size();
        while (encodeNameWord(run.substr(0, length), words).size() > longestNameWord) {
            const auto blank = run.rfind(' ', length - 1);
            if (blank == std::string_view::npos || blank == 0) {
                length = fittingStart(run, words);
                break;
            }
            length = blank + 1 < length ? blank + 1 : blank;
        }
        tokens.push_back(encodeNameWord(run.substr(0, length), words));
        run.remove_prefix(length);
    }
}

/// A name as a phrase (RFC 5322, 3.2.5): its atoms stay as they are, and each run of the other words goes in as few
/// encoded words as hold it. Between an atom and an encoded word every reader keeps the blank, and some keep it
/// between two encoded words too, which is why those are kept apart.
std::string encodeName(std::string_view name, Words words) {
    std::vector<std::string> tokens;
    std::string run;
    for (const auto word : text::split(name, ' ')) {
        if (word.empty())
            continue;
        if (isAtom(word)) {
            appendEncodedRun(tokens, run, words);
            run.clear();
            tokens.emplace_back(word);
        } else {
            run.append(run.empty() ? "" : " ").append(word);
        }
    }
    appendEncodedRun(tokens, run, words);
    std::string phrase;
    for (const auto& token : tokens)
        phrase.append(phrase.empty() ? "" : " ").append(token);
    return phrase;
}

std::string withQuotedName(std::string_view name, const Sender& sender) {
    const auto clean = text::blankControls(name);
    if (!text::isAscii(clean))
        return concat(encodeName(clean, Words::Latin1), " ", bracketed(sender.address));
    const auto escaped = text::replaceAll(text::replaceAll(clean, "\\", "\\\\"), "\"", "\\\"");
    return concat("\"", escaped, "\" ", bracketed(sender.address));
}

/// An entry as it was given, unless its name needs encoding.
std::string formatEntry(std::string_view entry, Words words = Words::Latin1) {
    const auto name = nameOf(entry);
    return text::isAscii(name) ? text::blankControls(entry) : concat(encodeName(name, words), " ", bracketed(entry));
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

/// An entry of a list; one that would make its line too long for a server goes without its name.
std::string formatListed(std::string_view entry, Words words) {
    auto formatted = formatEntry(entry, words);
    return formatted.size() < longestMailLine / 2 ? formatted : bracketed(entry);
}

std::string formatEntries(AddressList list, std::string_view separator, Words words) {
    for (auto& entry : list)
        entry = formatListed(entry, words);
    return joinAddresses(list, separator);
}

/// Each in the words of its address-book entry, where it has some.
std::string formatCopies(const Draft& draft) {
    AddressList copies;
    for (const auto& entry : draft.carbonCopyList) {
        const auto inOwnWords = draft.copyInOwnWords(entry);
        copies.push_back(inOwnWords ? formatListed(*inOwnWords, Words::Utf8) : formatListed(entry, Words::Latin1));
    }
    return joinAddresses(copies, entriesOnOwnLines);
}

/// On one line while they fit there, else each on a line of its own.
std::string formatTo(const Draft& draft) {
    const auto inOwnWords = draft.recipientWords.standFor(draft.recipient);
    const auto words = inOwnWords ? Words::Utf8 : Words::Latin1;
    const auto recipients = listMainRecipients(inOwnWords.value_or(draft.recipient));
    if (recipients.empty())
        return std::string(undisclosedRecipient);
    const auto oneLine = formatEntries(recipients, ", ", words);
    return std::string_view("To: ").size() + oneLine.size() <= longestLineOf(oneLine)
               ? oneLine
               : formatEntries(recipients, entriesOnOwnLines, words);
}

std::string formatSubject(const Draft& draft) {
    const auto inOwnWords = draft.subjectWords.standFor(draft.subject);
    return encodeWords(text::blankControls(inOwnWords.value_or(draft.subject)),
                       inOwnWords ? Words::Utf8 : Words::Latin1, perSubjectWord, "\r\n ");
}

/// Where a line may fold: at a blank outside quotes that leaves the line within `longest`, else at the first blank past
/// that; never before `first`. None for a line that has no such blank.
std::size_t findFold(std::string_view line, std::size_t first, std::size_t longest) {
    std::size_t within = std::string_view::npos;
    bool isQuoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '"' && (at == 0 || line[at - 1] != '\\'))
            isQuoted = !isQuoted;
        if (isQuoted || at < first || (line[at] != ' ' && line[at] != '\t') || text::isBlank(line.substr(0, at)))
            continue;
        if (at > longest)
            return within == std::string_view::npos ? at : within;
        within = at;
    }
    return within;
}

/// Each line of the field that passes its longest is folded where it can be (RFC 5322, 2.1.1, 3.2.2). A word longer
/// than that stays whole.
std::string folded(std::string_view field) {
    std::string lines;
    const auto longest = longestLineOf(field);
    auto first = field.find(": ") + 2;
    for (auto rest = field;;) {
        const auto end = rest.find("\r\n");
        auto line = rest.substr(0, end);
        for (auto fold = findFold(line, first, longest); line.size() > longest && fold != std::string_view::npos;
             fold = findFold(line, 1, longest)) {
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
        writeField(letter, "Cc", formatCopies(draft));

    const bool isPlainText = draft.mimeBoundary.empty() && draft.textType == "text/plain";
    letter.writeLine(draft.style == LetterStyle::Bulk && !isPlainText ? "MIME-Version: 1.0" : "Mime-Version: 1.0");
}

} // namespace quelmar::mail
