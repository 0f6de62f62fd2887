/*
 * Checks the encodings that letters and attachments pass through: base64, quoted-printable and
 * uuencode in both directions, character sets to UTF-8, the rewriting of 8-bit letters as 7-bit
 * ones, and the content type chosen for a file name. Most tests walk a table of inputs and
 * results, and generated bytes go through an encoder and back to show that nothing changes. The
 * file encoders run inside a private home, where a fixture writes the source, calls the encoder
 * and reads the result.
 */
#include "mail/mime/base64.h"
#include "mail/mime/charsets.h"
#include "mail/mime/content_types.h"
#include "mail/mime/quoted_printable.h"
#include "mail/mime/seven_bit.h"
#include "mail/mime/uuencode.h"
#include "tests/support/cases.h"
#include "tests/support/full_disk.h"
#include "tests/support/private_home.h"
#include "text/strings.h"

#include <gmock/gmock.h>

#include <random>

namespace quelmar::mail {
namespace {

using namespace std::literals;

// The generator starts from its default seed at each call, so noise(n) gives the same bytes every
// time; the round trips rely on this when they call it again for comparison.
std::string noise(std::size_t size) {
    std::string bytes(size, '\0');
    std::ranges::generate(bytes, std::mt19937());
    return bytes;
}

std::string repeated(std::string_view piece, int times) {
    std::string all;
    while (times-- > 0)
        all += piece;
    return all;
}

// On failure the pieces already delivered are dropped, so a test that wants them has to call
// uudecode itself.
std::optional<std::string> uudecoded(std::string_view encoded) {
    std::string bytes;
    return uudecode(encoded, [&](std::string_view piece) { bytes += piece; }) ? std::optional(bytes) : std::nullopt;
}

TEST(Base64, EncodesAndDecodes) {
    // The last case keeps its zero byte through the sv suffix. Its first three bytes give the
    // digits 62, 63, 63, 62, which covers both + and /, and the fourth gives AA and two signs of
    // padding.
    for (const auto& [bytes, encoded] :
         Cases{{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xFE\0"sv, "+//+AA=="}}) {
        EXPECT_EQ(encodeBase64(bytes), encoded);
        EXPECT_EQ(decodeBase64(encoded), bytes);
    }
}

TEST(Base64, SkipsForeignCharactersAndStopsAtThePaddingWhereverTheTextIsCut) {
    // Without padding, Zm9vYg holds 36 bits: four whole bytes, with 4 bits left over and dropped.
    // A single Z holds 6 bits and gives nothing.
    for (const auto& [encoded, bytes] :
         Cases{{"Zm\r\n9v Y\xE9!mFy", "foobar"}, {"Zm8=\r\nrodape", "fo"}, {"Zm9vYg", "foob"}, {"Z", ""}}) {
        Base64Decoder decoder;
        std::string decoded;
        // Feeding one character at a time shows that the decoder carries unfinished groups, and
        // the end at the padding, from call to call.
        for (const char& c : encoded)
            decoded += decoder.decode({&c, 1});
        EXPECT_EQ(decoded, bytes);
        EXPECT_EQ(decodeBase64(encoded), bytes);
    }
}

TEST(QuotedPrintable, DecodesEscapesAndKeepsWhatIsNotOne) {
    // A = at the end of a line or of the text joins lines, even within a character, as in
    // =C3=\n=A9. Blanks before a line end are dropped. A = without two hexadecimal digits stays,
    // and so does the underscore, which means a blank only in headers.
    for (const auto& [lines, decoded] : Cases{{"caf=E9=", "café"_l1},
                                              {"=3d=3D", "=="},
                                              {"a=4", "a=4"},
                                              {"==41=G1_", "=A=G1_"},
                                              {"pala=\r\nvra \r\n=C3=\n=A9\nfim=3D\r\n", "palavra \r\né\nfim=\r\n"}})
        EXPECT_EQ(decodeQuotedPrintable(lines), decoded) << lines;
}

TEST(QuotedPrintable, BreaksEveryLineLongerThan76) {
    EXPECT_EQ(encodeQuotedPrintable("a=b\tç\x7F~ "_l1), "a=3Db=09=E7=7F~=20");
    // 76 characters still fit, so no break is added.
    EXPECT_EQ(encodeQuotedPrintable(std::string(76, 'x')), std::string(76, 'x'));
    // A line with a single dot would end the message in SMTP, so that dot is escaped, while two
    // dots can stay.
    EXPECT_EQ(encodeQuotedPrintable("."), "=2E");
    EXPECT_EQ(encodeQuotedPrintable(".."), "..");

    // These lines put awkward things at the break. After 14 lines of 75 letters the final dot
    // would begin a line; after 74 letters an escape of three characters no longer fits and must
    // not be cut.
    const auto paragraph = text::concat(repeated("Ação é paixão, coração de mãe. "_l1, 7), " ");
    for (const auto& line : {std::string(77, 'x'), std::string(999, 'x'), std::string(75 * 14, 'x') + '.', paragraph,
                             text::concat(std::string(74, 'x'), "çç"_l1), noise(5000)}) {
        const auto encoded = encodeQuotedPrintable(line);
        EXPECT_EQ(decodeQuotedPrintable(encoded), line);
        for (const auto piece : text::splitLines(encoded))
            EXPECT_TRUE(piece.size() <= 76 && !piece.starts_with('.')) << piece;
    }
}

struct FileEncoders : testing::Test {
    using Encoder = std::function<Result<>(platform::InputFile&, platform::OutputFile&)>;

    Result<std::string> encode(std::string_view bytes, const Encoder& encoder) const {
        home.write("c:/source", bytes);
        auto source = *home.files().open("c:/source");
        auto destination = *home.files().replace("c:/encoded");
        // An encoder that fails ends the attempt here, before commit, and its error becomes the
        // result.
        if (const auto written = encoder(source, destination); !written)
            return written.error();
        EXPECT_TRUE(destination.commit(platform::Sync::Later));
        return home.read("c:/encoded");
    }

    test::PrivateHome home;
    // The lambda is needed because writeFileAsBase64Lines has a further, optional parameter, and
    // default arguments are lost when a function is stored in std::function.
    const Encoder base64 = [](auto& from, auto& to) { return writeFileAsBase64Lines(from, to); };
    // The full path is given on purpose: the begin line should carry just foto.jpg.
    const Encoder uu = [](auto& from, auto& to) { return uuencodeFile(from, R"(C:\dir\foto.jpg)", to); };
};

TEST_F(FileEncoders, WriteFullLinesAndAShortLastOne) {
    // Empty input gives no line at all. A full line takes 48 bytes as 64 characters, so the 49th
    // byte opens a second line.
    EXPECT_EQ(*encode("", base64), "");
    EXPECT_EQ(*encode(std::string(48, '\0'), base64), std::string(64, 'A') + "\r\n");
    EXPECT_EQ(*encode(std::string(49, '\0'), base64), std::string(64, 'A') + "\r\nAA==\r\n");

    // Even an empty file gets its frame, with the line of length zero before end.
    EXPECT_EQ(*encode("", uu), "begin 644 foto.jpg\r\n`\r\nend\r\n");
    // The first character of a line is its length plus 32: M for 45 and # for 3. Zero is written
    // as a backquote, so 45 zero bytes give 60 of them.
    EXPECT_EQ(*encode(std::string(45, '\0') + "Cat", uu),
              "begin 644 foto.jpg\r\nM" + std::string(60, '`') + "\r\n#0V%T\r\n`\r\nend\r\n");
    // A path that ends in a backslash has no file name, so a substitute is given.
    EXPECT_EQ(bareFileName(R"(c:\dir\)"), "x.dat");
}

TEST_F(FileEncoders, LoseNothingBetweenBlocks) {
    // The first two sizes are whole numbers of uuencoded lines and of base64 lines. The others
    // leave 2 bytes and 1 byte after the last group of three.
    for (const std::size_t size : {45 * 1024, 48 * 1024, 200'000, 200'002}) {
        // EXPECT_TRUE keeps a failure from printing hundreds of thousands of bytes.
        EXPECT_TRUE(decodeBase64(*encode(noise(size), base64)) == noise(size)) << size;
        EXPECT_TRUE(uudecoded(*encode(noise(size), uu)) == noise(size)) << size;
    }
}

TEST_F(FileEncoders, StopWhenCancelledOrTheDiskIsFull) {
    const auto cancelled = [](auto& from, auto& to) {
        // A callback that returns false stops the encoder, which must report Cancelled.
        return writeFileAsBase64Lines(from, to, [](std::size_t) { return false; });
    };
    const auto onFullDisk = [&](auto& from, auto& to) {
        // Created inside the encoder, so that encode can still write its source file first.
        const test::FullDisk fullDisk;
        return uu(from, to);
    };
    EXPECT_TRUE(encode(noise(200'000), cancelled).failedWith(Error::Cancelled));
    EXPECT_FALSE(encode(noise(200'000), onFullDisk));
}

TEST(Uudecode, NeedsItsFrameAndSoundLines) {
    // Text before begin and after end is ignored, and a blank counts as zero. The result is a
    // failure without begin, without end, or with a character outside the alphabet, like the small
    // v.
    for (const auto& [encoded, bytes] :
         CasesOf<std::string_view, std::optional<std::string>>{{"texto\n\nbegin 644 ../x\n#0V%T\n`\nend\nmais", "Cat"},
                                                               {"begin 644 x\n#0P  \n \nend", "C\0\0"s},
                                                               {"#0V%T\n`\nend\n", std::nullopt},
                                                               {"begin 644 x\n#0V%T\n`\n", std::nullopt},
                                                               {"begin 644 x\n#0V%T\n", std::nullopt},
                                                               {"begin 644 x\n#0v%T\n`\nend\n", std::nullopt}})
        EXPECT_EQ(uudecoded(encoded), bytes) << encoded;
}

// Digits missing at the end of a line count as zero. M alone therefore means 45 zero bytes, and
// #0V% lacks the last 6 bits of Cat, which turns the t into @. An empty line serves as the line of
// length zero.
TEST(Uudecode, ReadsLinesThatLostTheirTrailingBlanksAndKeepsWhatCameBeforeDamage) {
    // An encoder that writes zero as a blank, and a mail system that strips the blanks at the ends of lines.
    for (const auto& [encoded, bytes] :
         CasesOf<std::string_view, std::string>{{"begin 644 x\nM\n#0V%T\n\nend\n", std::string(45, '\0') + "Cat"},
                                                {"begin 644 x\n#0P\n`\nend", "C\0\0"s},
                                                {"begin 644 x\r\n#0V%\r\n`\r\nend\r\n", "Ca@"}})
        EXPECT_EQ(uudecoded(encoded).value_or("(falhou)"), bytes) << encoded;

    std::string kept;
    const auto damaged =
        uudecode("begin 644 x\n#0V%T\n#0v%T\n`\nend\n", [&](std::string_view piece) { kept += piece; });
    EXPECT_TRUE(damaged.failedWith(Error::BadData));
    // Pieces are handed over as lines are decoded, so a caller may already hold output when the
    // error comes.
    EXPECT_EQ(kept, "Cat");
}

TEST(Charsets, AnyLabelGivesUtf8) {
    struct Case {
        std::string_view charset, bytes, utf8;
    };
    // ISO-8859-1 is read as Windows-1252, hence the curly quotes. A missing or unknown label keeps
    // valid UTF-8 and reads other bytes as Western text; a label with an iconv suffix counts as
    // unknown. The leading byte order mark is dropped, and the odd last byte of UTF-16 becomes
    // U+FFFD.
    for (const auto& [charset, bytes, utf8] : {Case{"ISO-8859-1", "\x93n\xE3o\x94", "“não”"},
                                               {"iso-8859-15", "\xA4 5", "€ 5"},
                                               {"koi8-r", "\xC4\xC1", "да"},
                                               {"utf-16", "\xFF\xFE\xE9\0z"sv, "é\uFFFD"},
                                               {"UTF-8", "\uFEFF日本 é \xE9", "日本 é é"},
                                               {"us-ascii", "n\xE3o", "não"},
                                               {"", "não", "não"},
                                               {"x-nenhum", "n\xE3o", "não"},
                                               {"koi8-r//IGNORE", "\xC4", "Ä"},
                                               // Labels that browsers know and iconv doesn't, or knows otherwise.
                                               {"ks_c_5601-1987", "\xBD\xC3\xBD\xBA\xC5\xDB", "시스템"},
                                               {"gb2312", "\xD6\xD0\xCE\xC4\xD3\xCA\xBC\xFE\x81\x40", "中文邮件丂"},
                                               {"x-sjis", "\x93\xFA\x96\x7B\x8C\xEA\x81\x5F\\\x87\x40", "日本語＼\\①"},
                                               {"iso-2022-jp", "\x1B$BF|K\\8l\x1B(I1\x1B(B", "日本語ｱ"},
                                               {"x-mac-cyrillic", "\x8F\xF0\xE8\xE2\xE5\xF2", "Привет"},
                                               {"iso-8859-8-i", "\xF9\xEC\xE5\xED", "שלום"},
                                               {" ISO-8859-9 ", "\xDDstanbul", "İstanbul"}})
        EXPECT_EQ(convertCharsetToUtf8(bytes, charset), utf8) << charset;
    // Each byte becomes a euro sign of three bytes, so the output is three times as long as the
    // input and must not be cut.
    EXPECT_EQ(convertCharsetToUtf8(std::string(50'000, '\xA4'), "iso-8859-15").size(), 150'000U);
}

TEST(SevenBit, EncodesOnlyThePartsThatGoUnencoded) {
    const auto convert = [](std::string_view letter) {
        // The converter remembers headers and boundaries from line to line, so each letter needs a
        // new one, and finish has to come after the last line.
        SevenBitConverter converter;
        std::string converted;
        for (const auto line : text::splitLines(letter))
            converted += converter.convertLine(line);
        return text::replaceAll(converted + converter.finish(), "\r\n", "\n");
    };
    // The old encoding header goes and the new one closes the headers. In a message/rfc822 the
    // outer level becomes 7bit and the inner text is encoded. The prologue of a multipart and a
    // part already in base64 stay as they are.
    for (const auto& [letter, converted] : Cases{
             {"Subject: x\nContent-Transfer-Encoding: 8bit\nContent-Type: text/plain\n\né=1\n",
              "Subject: x\nContent-Type: text/plain\nContent-Transfer-Encoding: quoted-printable\n\n=C3=A9=3D1\n"},
             {"Content-Type: message/rfc822\nContent-Transfer-Encoding: 8bit\n\nSubject: y\n\né\n",
              "Content-Type: message/rfc822\nContent-Transfer-Encoding: 7bit\n\n"
              "Subject: y\nContent-Transfer-Encoding: quoted-printable\n\n=C3=A9\n"},
             {"Content-Type: multipart/mixed; boundary=b\n\nprólogo\n--b\nContent-Type: image/gif\n--b\n"
              "Content-Transfer-Encoding: base64\n\n6Q==\n--b--\nfim",
              "Content-Type: multipart/mixed; boundary=b\n\nprólogo\n--b\nContent-Type: image/gif\n--b\n"
              "Content-Transfer-Encoding: base64\n\n6Q==\n--b--\nfim\n"},
             {"Subject: sem fim", "Subject: sem fim\n"},
         })
        EXPECT_EQ(convert(letter), converted) << letter;
    EXPECT_TRUE(hasEightBitBytes("a\x80"));
    EXPECT_FALSE(hasEightBitBytes("a\x7F"));
}

TEST(ContentTypes, ComeFromTheExtension) {
    // Case is ignored and the last dot decides; no extension, or an empty one, means plain text. A
    // longer extension can match by a known one within it, as xxhtmlyyyy does, yet mhtml stays
    // Unknown. WINMAIL.DAT is recognised by its whole name only.
    for (const auto& [name, type] : Cases{{"$.$", "text/plain"},
                                          {"readme", "text/plain"},
                                          {"fim.", "text/plain"},
                                          {"report.Pdf", "application/pdf"},
                                          {"archive.tar.gz", "application/x-gzip"},
                                          {"a.jpegxl", "image/jpeg"},
                                          {"a.xxhtmlyyyy", "text/html"},
                                          {"page.mhtml", "Unknown"},
                                          {"medidas.dat", "application/octet-stream"},
                                          {"WINMAIL.DAT", "application/ms-tnef"},
                                          {"c.winmail.dat", "application/octet-stream"},
                                          {"a.C H", "Unknown"}})
        EXPECT_EQ(getMimeTypeForFileName(name), type) << name;
}

} // namespace
} // namespace quelmar::mail
