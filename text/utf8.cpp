/*
 * Converts between UTF-8 and Latin-1 and tells which of the two some bytes are. The converters and
 * the validity check share one pattern: `takeAscii` removes the plain stretch at the front, then
 * one character is handled, and so on. Towards Latin-1, a code point is kept as a byte, merged as
 * an accent into the letter before it, or replaced by a spelling from the tables.
 */
#include "text/utf8.h"

#include "text/latin1.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quelmar::text {
namespace {

// Indexed by code minus 128, so 128 gives €. The five codes that Windows-1252 leaves unassigned
// stand for themselves.
constexpr std::u32string_view windows1252From128 = U"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
static_assert(windows1252From128.size() == 32);

constexpr char32_t latinExtendedStart = 0x100;
constexpr std::string_view latinExtendedBaseLetters =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(latinExtendedBaseLetters.size() == 128);

struct Spelling {
    std::u32string_view characters;
    std::string_view latin1;
};

// Searched before the base letters, so Œ becomes "OE" although that table has an O for it. The
// empty spelling in the last row drops its characters.
constexpr Spelling nearestSpellings[] = {
    {U"‘’‚‛′ʼ", "'"},
    {U"“”„‟″", "\""},
    {U"‐‑‒–—―−", "-"},
    {U"…", "..."},
    {U"€", "EUR"},
    {U"•‣◦●", "*"},
    {U"‹", "<"},
    {U"›", ">"},
    {U"⁄", "/"},
    {U"™", "TM"},
    {U"Œ", "OE"},
    {U"œ", "oe"},
    {U"ﬁ", "fi"},
    {U"ﬂ", "fl"},
    {U"ˆ", "^"},
    {U"˜", "~"},
    {U"\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u2028\u2029\u202F\u205F\u3000", " "},
    {U"\u200B\u200C\u200D\u200E\u200F\u2060\uFE0E\uFE0F\uFEFF", ""},
};

struct Accent {
    char32_t mark;
    std::string_view letters;
    std::string_view accented;
};

// `letters` and `accented` run in parallel, a byte per letter; without `_l1` each accented letter
// would take two bytes and the positions would part.
constexpr Accent combiningAccents[] = {
    {0x300, "AEIOUaeiou", "ÀÈÌÒÙàèìòù"_l1},
    {0x301, "AEIOUYaeiouy", "ÁÉÍÓÚÝáéíóúý"_l1},
    {0x302, "AEIOUaeiou", "ÂÊÎÔÛâêîôû"_l1},
    {0x303, "ANOano", "ÃÑÕãñõ"_l1},
    {0x308, "AEIOUaeiouy", "ÄËÏÖÜäëïöüÿ"_l1},
    {0x30A, "Aa", "Åå"_l1},
    {0x327, "Cc", "Çç"_l1},
};

// Replaces the last byte already written: e and then U+0301 leave é. A mark is dropped when
// nothing stands before it or the table has no such pair.
void putAccentOnLastLetter(std::string& latin1, char32_t mark) {
    const auto* accent = std::ranges::find(combiningAccents, mark, &Accent::mark);
    if (accent == std::end(combiningAccents) || latin1.empty())
        return;
    if (const auto at = accent->letters.find(latin1.back()); at != std::string_view::npos)
        latin1.back() = accent->accented[at];
}

std::string_view nearestSpelling(char32_t codePoint) {
    for (const auto& [characters, latin1] : nearestSpellings)
        if (characters.find(codePoint) != std::u32string_view::npos)
            return latin1;
    // Below U+0100 the unsigned subtraction wraps to a huge number, so one comparison checks both
    // ends of the range.
    if (codePoint - latinExtendedStart < latinExtendedBaseLetters.size())
        return latinExtendedBaseLetters.substr(codePoint - latinExtendedStart, 1);
    return "?";
}

std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // 80 to BF are continuation bytes, C0 and C1 could only begin needlessly long forms, and leads
    // above F4 lie beyond U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4)
        return 0;
    if (lead < 0xE0)
        return 2;
    return lead < 0xF0 ? 3 : 4;
}

/// Removes the ASCII that the text begins with. Most text is mostly that, and needs no converting.
std::string_view takeAscii(std::string_view& bytes) {
    const auto end = std::ranges::find_if(bytes, [](char c) { return codeOf(c) >= 128; });
    const std::string_view ascii(bytes.begin(), end);
    bytes.remove_prefix(ascii.size());
    return ascii;
}

} // namespace

bool isCombiningMark(char32_t codePoint) {
    return codePoint >= 0x300 && codePoint <= 0x36F;
}

std::optional<char32_t> takeCodePoint(std::string_view& utf8) {
    const auto length = utf8.empty() ? 0 : sequenceLength(codeOf(utf8.front()));
    if (length == 0 || length > utf8.size())
        return std::nullopt;

    char32_t codePoint = codeOf(utf8.front()) & (length == 1 ? 0x7F : 0x7F >> length);
    for (const char c : utf8.substr(1, length - 1)) {
        if ((c & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = codePoint << 6 | (c & 0x3F);
    }

    constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // Refuses forms longer than needed, such as E0 80 80 for zero. The bytes are removed after
    // this last test, so a failure leaves the caller's view as it was.
    if (codePoint < smallestOfLength[length] || codePoint > 0x10FFFF || isSurrogate)
        return std::nullopt;
    utf8.remove_prefix(length);
    return codePoint;
}

void appendUtf8(std::string& utf8, char32_t codePoint) {
    constexpr unsigned char leadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
    // Counts the continuation bytes. é, U+00E9, has one: the lead is C0 | 3 = C3 and the next byte
    // is 80 | 29 = A9.
    int following = int{codePoint >= 0x80} + int{codePoint >= 0x800} + int{codePoint >= 0x10000};
    utf8 += static_cast<char>(leadBits[following] | codePoint >> 6 * following);
    while (following-- > 0)
        utf8 += static_cast<char>(0x80 | (codePoint >> 6 * following & 0x3F));
}

bool isAscii(std::string_view bytes) {
    // Eight bytes at a time, since a search asks it of every byte of a folder.
    constexpr std::uint64_t highBits = 0x8080'8080'8080'8080;
    for (; bytes.size() >= sizeof(std::uint64_t); bytes.remove_prefix(sizeof(std::uint64_t))) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data(), sizeof word);
        if ((word & highBits) != 0)
            return false;
    }
    return std::ranges::all_of(bytes, [](char c) { return codeOf(c) < 128; });
}

bool isValidUtf8(std::string_view bytes) {
    do
        takeAscii(bytes);
    while (takeCodePoint(bytes));
    // `takeCodePoint` stops at the end as well as at a bad byte; only at the end is nothing left.
    return bytes.empty();
}

bool fitsLatin1(std::string_view utf8) {
    // C2 and C3 lead the characters from U+0080 to U+00FF, and continuation bytes are below them.
    return std::ranges::all_of(utf8, [](char c) { return codeOf(c) <= 0xC3; });
}

std::string_view withoutByteOrderMark(std::string_view utf8) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return utf8.starts_with(mark) ? utf8.substr(mark.size()) : utf8;
}

std::string convertLatin1ToUtf8(std::string_view latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (utf8 += takeAscii(latin1); !latin1.empty(); utf8 += takeAscii(latin1)) {
        const char32_t code = codeOf(latin1.front());
        appendUtf8(utf8, code < 160 ? windows1252From128[code - 128] : code);
        latin1.remove_prefix(1);
    }
    return utf8;
}

std::string convertUtf8ToLatin1(std::string_view utf8) {
    std::string latin1;
    latin1.reserve(utf8.size());
    for (latin1 += takeAscii(utf8); !utf8.empty(); latin1 += takeAscii(utf8)) {
        const auto codePoint = takeCodePoint(utf8);
        if (!codePoint) {
            // One byte is passed over and decoding starts afresh at the next, so a lone Latin-1 é
            // among ASCII survives.
            latin1 += utf8.front();
            utf8.remove_prefix(1);
        } else if (*codePoint <= 0xFF) {
            latin1 += static_cast<char>(*codePoint);
        } else if (isCombiningMark(*codePoint)) {
            putAccentOnLastLetter(latin1, *codePoint);
        } else {
            latin1 += nearestSpelling(*codePoint);
        }
    }
    return latin1;
}

std::string editedTextToLatin1(std::string_view bytes) {
    // A byte order mark needs no step of its own here, as its spelling is the empty one.
    return !isAscii(bytes) && isValidUtf8(bytes) ? convertUtf8ToLatin1(bytes) : std::string(bytes);
}

std::string editedTextToUtf8(std::string_view bytes) {
    return isValidUtf8(bytes) ? std::string(withoutByteOrderMark(bytes)) : convertLatin1ToUtf8(bytes);
}

} // namespace quelmar::text
