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

/// Readers take a name that isn't ASCII only as encoded words (RFC 2047, 5), each short enough for any of them.
std::string encodeName(std::string_view name) {
    constexpr std::size_t perWord = 34;
    std::string words;
    for (std::size_t at = 0; at < name.size(); at += perWord)
        words.append(words.empty() ? "" : " ").append(encodeHeaderWord(name.substr(at, perWord)));
    return words;
}

std::string withQuotedName(std::string_view name, const Sender& sender) {
    const auto clean = text::blankControls(name);
    if (!text::isAscii(clean))
        return concat(encodeName(clean), " ", bracketed(sender.address));
    const auto escaped = text::replaceAll(text::replaceAll(clean, "\\", "\\\\"), "\"", "\\\"");
    return concat("\"", escaped, "\" ", bracketed(sender.address));
}

/// An entry as it was given, unless its name needs encoding.
std::string formatEntry(std::string_view entry) {
    const auto name = nameOf(entry);
    return text::isAscii(name) ? text::blankControls(entry) : concat(encodeName(name), " ", bracketed(entry));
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
std::string formatEntries(AddressList list, std::string_view separator) {
    for (auto& entry : list) {
        auto formatted = formatEntry(entry);
        entry = formatted.size() < longestMailLine / 2 ? std::move(formatted) : bracketed(entry);
    }
    return joinAddresses(list, separator);
}

std::string formatTo(const AddressList& recipients) {
    if (recipients.empty())
        return std::string(undisclosedRecipient);
    const auto oneLine = formatEntries(recipients, ", ");
    return oneLine.size() < longestMailLine / 2 ? oneLine : formatEntries(recipients, entriesOnOwnLines);
}

std::string formatSubject(std::string_view subject) {
    constexpr std::size_t perLine = 34;
    auto lines = encodeHeaderWord(subject.substr(0, perLine));
    for (auto at = perLine; at < text::trimRight(subject).size(); at += perLine)
        lines += "\r\n " + encodeHeaderWord(subject.substr(at, perLine));
    return lines;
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
    letter.writeLine("From: " + formatFrom(draft));
    letter.writeLine("To: " + formatTo(listMainRecipients(draft.recipient)));
    letter.writeLine("Subject: " + formatSubject(text::blankControls(draft.subject)));
    letter.writeLine("Reply-To: " + formatReplyTo(draft));
    if (!draft.carbonCopyList.empty())
        letter.writeLine("Cc: " + formatEntries(draft.carbonCopyList, entriesOnOwnLines));

    const bool isPlainText = draft.mimeBoundary.empty() && draft.textType == "text/plain";
    letter.writeLine(draft.style == LetterStyle::Bulk && !isPlainText ? "MIME-Version: 1.0" : "Mime-Version: 1.0");
}

} // namespace quelmar::mail
