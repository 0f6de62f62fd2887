#include "mail/mime/charsets.h"

#include "platform/code_pages.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

/// The labels by which senders name a code page, as web browsers read them (the WHATWG Encoding Standard), each with
/// the name that iconv knows it by. Several of those labels mean something else to iconv, or nothing at all. Labels
/// that browsers take as no text at all ("iso-2022-kr") are left to iconv, which reads them.
struct CodePageLabels {
    std::string_view codePage;
    std::string_view labels; ///< separated by blanks
};

constexpr std::string_view utf8CodePage = "UTF-8";
constexpr std::string_view latin1CodePage = "WINDOWS-1252"; // Senders write it under its own name and under Latin-1's.
constexpr std::string_view asciiCodePage = "US-ASCII";      // It is put on anything, by default.

constexpr CodePageLabels codePageLabels[] = {
    {utf8CodePage, "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8"},
    {latin1CodePage,
     "cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 iso88591 iso_8859-1 iso_8859-1:1987 l1 "
     "latin1 windows-1252 x-cp1252"},
    {asciiCodePage, "ansi_x3.4-1968 ascii us-ascii"},
    {"IBM866", "866 cp866 csibm866 ibm866"},
    {"ISO-8859-2", "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2"},
    {"ISO-8859-3", "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3"},
    {"ISO-8859-4", "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4"},
    {"ISO-8859-5", "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988"},
    {"ISO-8859-6", "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 iso-8859-6-e "
                   "iso-8859-6-i iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987"},
    {"ISO-8859-7", "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 iso_8859-7 "
                   "iso_8859-7:1987 sun_eu_greek"},
    {"ISO-8859-8", "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 iso88598 "
                   "iso_8859-8 iso_8859-8:1988 visual csiso88598i iso-8859-8-i logical"},
    {"ISO-8859-10", "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {"ISO-8859-13", "iso-8859-13 iso8859-13 iso885913"},
    {"ISO-8859-14", "iso-8859-14 iso8859-14 iso885914"},
    {"ISO-8859-15", "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
    {"ISO-8859-16", "iso-8859-16"},
    {"KOI8-R", "cskoi8r koi koi8 koi8-r koi8_r"},
    {"KOI8-U", "koi8-ru koi8-u"},
    {"MACINTOSH", "csmacintosh mac macintosh x-mac-roman"},
    {"WINDOWS-874", "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
    {"WINDOWS-1250", "cp1250 windows-1250 x-cp1250"},
    {"WINDOWS-1251", "cp1251 windows-1251 x-cp1251"},
    {"WINDOWS-1253", "cp1253 windows-1253 x-cp1253"},
    {"WINDOWS-1254", "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 l5 "
                     "latin5 windows-1254 x-cp1254"},
    {"WINDOWS-1255", "cp1255 windows-1255 x-cp1255"},
    {"WINDOWS-1256", "cp1256 windows-1256 x-cp1256"},
    {"WINDOWS-1257", "cp1257 windows-1257 x-cp1257"},
    {"WINDOWS-1258", "cp1258 windows-1258 x-cp1258"},
    {"MAC-CYRILLIC", "x-mac-cyrillic x-mac-ukrainian"},
    {"GB18030", "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk gb18030"},
    {"BIG5-HKSCS", "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {"EUC-JP", "cseucpkdfmtjapanese euc-jp x-euc-jp"},
    // glibc's plain ISO-2022-JP lets the escapes of half-width katakana through as text; its -2 reads them.
    {"ISO-2022-JP-2", "csiso2022jp iso-2022-jp iso-2022-jp-1"},
    // What browsers read as Shift_JIS is Microsoft's: a backslash is one, and NEC's signs are known.
    {"CP932", "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
    {"CP949", "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 ksc_5601 "
              "windows-949"},
};

/// The name that iconv gives the charset of this label, or the label itself.
std::string_view findCodePage(std::string_view charset) {
    charset = text::trim(charset);
    for (const auto& [codePage, labels] : codePageLabels)
        for (std::string_view rest = labels; !rest.empty();) {
            const auto label = rest.substr(0, rest.find(' '));
            rest.remove_prefix(std::min(label.size() + 1, rest.size()));
            if (text::equalsIgnoringCase(label, charset))
                return codePage;
        }
    return charset;
}

/// Stray bytes are mostly Latin-1: a list's footer, or a quotation pasted in by an older program.
std::string repairUtf8(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    while (!bytes.empty()) {
        if (const auto codePoint = text::takeCodePoint(bytes)) {
            text::appendUtf8(utf8, *codePoint);
        } else {
            utf8 += text::convertLatin1ToUtf8(bytes.substr(0, 1));
            bytes.remove_prefix(1);
        }
    }
    return utf8;
}

} // namespace

std::string convertCharsetToUtf8(std::string_view bytes, std::string_view charset) {
    const auto codePage = findCodePage(charset);
    if (codePage == utf8CodePage)
        return repairUtf8(text::withoutByteOrderMark(bytes));
    if (codePage == latin1CodePage)
        return text::convertLatin1ToUtf8(bytes);
    if (codePage == asciiCodePage)
        return text::editedTextToUtf8(bytes);
    // iconv lets through codes that lie beyond Unicode.
    const auto converted = platform::convertCodePageToUtf8(bytes, codePage);
    return converted ? repairUtf8(text::withoutByteOrderMark(*converted)) : text::editedTextToUtf8(bytes);
}

std::string convertCharsetToLatin1(std::string_view bytes, std::string_view charset) {
    if (findCodePage(charset) == utf8CodePage)
        return text::convertUtf8ToLatin1(bytes);
    return text::convertUtf8ToLatin1(convertCharsetToUtf8(bytes, charset));
}

bool keepsAscii(std::string_view charset) {
    constexpr std::string_view oneByteFamilies[] = {"ISO-8859-", "WINDOWS-", "KOI8-", "IBM866", "MACINTOSH", "MAC-"};
    const auto codePage = findCodePage(charset);
    return text::isBlank(charset) || codePage == utf8CodePage || codePage == asciiCodePage ||
           std::ranges::any_of(oneByteFamilies, [&](std::string_view family) { return codePage.starts_with(family); });
}

} // namespace quelmar::mail
