/*
 * Tests the search that narrows a list of letters, first by calling `narrowLetterList` directly
 * and at the end through the browser's keys. The fixtures write letters whose file names differ in
 * their first character, and `kept` joins those characters for the letters that stay, so `13`
 * means letters 1 and 3. When nothing is found, the list stays whole and the result starts with
 * `none of`. Typed texts go through `foldSearchText` first, so case and accents don't count.
 */
#include "mail/browse/letter_search.h"
#include "mail/mime/base64.h"
#include "mail/mime/quoted_printable.h"
#include "tests/mail/browse/browse_fixture.h"
#include "text/utf8.h"

namespace quelmar::test {
namespace {

using mail::SearchType;
using testing::AllOf;

class Searching : public BrowseFixture {
protected:
    // Each letter has a trap. The first is in Latin-1. The second's address `mariana@x` contains
    // `ana@x`, and a line with a lone blank ends its header. The third breaks its lines with CR
    // alone and has an encoded word in its body. The fourth has a field of 9000 characters ahead
    // of its subject.
    Searching() {
        add("1.QEL", "From: João <ana@x>\nTo: Ana <ana@x>\nSubject: Festa\n\nbolo\n"_l1);
        add("2.QEL", "From: mariana@x\nTo: mariana@x\nSubject: =?utf-8?B?UmU6IEZlc3Rh?=\n \njoao  \nca=\nfe\n");
        add("3.QEL", "From: ana@x\rTo: bia@x, \"A\" <ana@x>\rSubject: festa\r\r=?utf-8?q?caf=C3=A9?= x\rfim");
        add("4.QEL", text::concat("X: ", std::string(9000, 'x'), "\r\nSubject: bolo\r\n\r\n"));
    }

    /// The numbers of the letters that stay. Without a text, the search is for letters like the first.
    std::string kept(SearchType type, std::string_view text, mail::Keep keep = mail::Keep::Matching) {
        // The list is made anew for each search, because narrowing changes it.
        mail::LetterList letters(home.files(), inbox, LetterKind::Received);
        // The headers have to be read first, as `searchKeyOf` takes its key from the fields of the
        // first letter.
        EXPECT_TRUE(letters.loadLetterHeaders());
        const auto key = text.empty() ? searchKeyOf(*letters[0].letter, type) : mail::foldSearchText(text);
        const bool found = narrowLetterList(home.files(), letters, {type, key, keep}).found;
        std::string numbers = found ? "" : "none of ";
        for (const auto& entry : letters)
            numbers += entry.letter->fileName.front();
        return numbers;
    }
};

TEST_F(Searching, EachTypeLooksAtItsOwnPartOfTheLetter) {
    // A search for ` JOÃO ` with blanks finds letter 2, so a line break counts as one. `cafe`
    // doesn't find `ca=` and `fe` there, as no encoding is declared. By subject, `Re:` is passed
    // over but `festa` in small letters is not the same as `Festa`. By sender, `mariana@x` doesn't
    // pass for `ana@x`.
    const std::tuple<SearchType, std::string_view, std::string_view> cases[] = {
        {SearchType::Header, "joao", "1"},       {SearchType::Header, "re: festa", "2"},
        {SearchType::Header, "bolo", "4"},       {SearchType::Body, "bolo", "1"},
        {SearchType::Body, " JOÃO "_l1, "2"},    {SearchType::Body, "cafe", "3"},
        {SearchType::Body, "fim", "3"},          {SearchType::Body, "subject", "none of 1234"},
        {SearchType::WholeLetter, "joao", "12"}, {SearchType::Subject, "", "12"},
        {SearchType::Sender, "", "13"},          {SearchType::Recipient, "", "13"},
        {SearchType::ArrivalDay, "", "1234"},
    };
    for (const auto& [type, text, expected] : cases)
        EXPECT_EQ(kept(type, text), expected) << static_cast<char>(type) << ' ' << text;
    EXPECT_EQ(kept(SearchType::Sender, "", mail::Keep::NotMatching), "24");
    // Every header holds this word, so nothing would be left; that counts as not found and the
    // list stays as it was.
    EXPECT_EQ(kept(SearchType::Header, "subject", mail::Keep::NotMatching), "none of 1234");
}

/// Letters named by a letter each.
class SearchingByName : public BrowseFixture {
protected:
    // Here a text is always given, so no key is taken from the first letter and the headers
    // needn't be loaded beforehand.
    std::string kept(SearchType type, std::string_view text) {
        mail::LetterList letters(home.files(), inbox, LetterKind::Received);
        const bool found = narrowLetterList(home.files(), letters, {type, mail::foldSearchText(text)}).found;
        std::string names = found ? "" : "none of ";
        for (const auto& entry : letters)
            names += entry.letter->fileName.front();
        return names;
    }
};

/// The same words in the charsets and encodings that letters come in.
class SearchingCharsets : public SearchingByName {
protected:
    static constexpr std::string_view words = "A reunião será na sala N. Até logo, coração. “Já”";

    static std::string inCharset(std::string_view charset) {
        if (charset == "utf-8")
            return std::string(words);
        // Latin-1 has no curly quotes, and the conversion leaves straight ones in their place.
        auto latin1 = text::convertUtf8ToLatin1(words);
        if (charset == "iso-8859-1")
            return latin1;
        // Windows-1252 has the curly quotes themselves.
        return text::replaceAll(text::replaceAll(latin1, "\"J", "\x93J"), "\"", "\x94");
    }

    static std::string part(std::string_view charset, std::string_view encoding) {
        // The charset is applied before the transfer encoding, so a reader has to undo them in the
        // opposite order. With `8bit` the bytes stay as they are.
        const auto bytes = inCharset(charset);
        std::string body = bytes;
        if (encoding == "base64")
            body = mail::encodeBase64(bytes);
        else if (encoding == "quoted-printable")
            body = mail::encodeQuotedPrintable(bytes);
        return text::concat("Content-Type: text/plain; charset=", charset, "\r\nContent-Transfer-Encoding: ", encoding,
                            "\r\n\r\n", body, "\r\n");
    }

    SearchingCharsets() {
        const std::string_view charsets[] = {"utf-8", "iso-8859-1", "windows-1252"};
        const std::string_view encodings[] = {"8bit", "quoted-printable", "base64"};
        char name = 'a';
        // This gives the letters `a` to `i`, three for each charset: `f`, for example, is
        // iso-8859-1 in base64.
        for (const auto charset : charsets)
            for (const auto encoding : encodings)
                add(std::string(1, name++) + ".QEL",
                    text::concat("Subject: s\r\nMIME-Version: 1.0\r\n", part(charset, encoding)));
        add("j.QEL",
            text::concat("Subject: s\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\nantes\r\n--b\r\n",
                         part("utf-8", "base64"), "--b\r\nContent-Type: image/png\r\n\r\ncoracao\r\n--b--\r\n"));
        add("k.QEL", "Subject: Reunião crua\r\nFrom: Zé <ze@x>\r\n\r\nA reuniao\r\n");
        add("l.QEL", "Subject: Reunião crua\r\nFrom: Zé <ze@x>\r\n\r\nsem nada\r\n"_l1);
        // The body looks like quoted-printable but doesn't declare it, so it must be searched as
        // it stands and not be found by `reuniao`.
        add("m.QEL", "Subject: nada\r\n\r\nOutra reuni=C3=A3o\r\n");
        // All of it ASCII, which this charset reads otherwise.
        add("n.QEL", "Subject: s\r\nContent-Type: text/plain; charset=utf-7\r\n\r\nA reuni+AOM-o\r\n");
    }
};

TEST_F(SearchingCharsets, EachPartIsReadInItsOwnCharsetAndEncoding) {
    // In UTF-7 `+AOM-` is `ã`, so letter `n` is found by the decoded word and not by its raw
    // characters. The text before the first boundary counts as body, as `antes` shows, and a
    // straight quote also finds the curly ones.
    const std::tuple<SearchType, std::string_view, std::string_view> cases[] = {
        {SearchType::Body, "reuniao", "abcdefghijkn"},
        {SearchType::Body, "reunião"_l1, "abcdefghijkn"},
        {SearchType::Body, "reuni+aom-o", "none of abcdefghijklmn"},
        {SearchType::Body, "Até logo, CORAÇÃO"_l1, "abcdefghij"},
        {SearchType::Body, "\"ja\"", "abcdefghij"},
        {SearchType::Body, "antes", "j"},
        {SearchType::Body, "coracao", "abcdefghij"},
        {SearchType::WholeLetter, "coracao", "abcdefghij"},
        {SearchType::WholeLetter, "reuniao crua", "kl"},
        {SearchType::Header, "reuniao crua", "kl"},
        {SearchType::Header, "ze <ze@x>", "kl"},
        {SearchType::Body, "crua", "none of abcdefghijklmn"},
    };
    for (const auto& [type, text, expected] : cases)
        EXPECT_EQ(kept(type, text), expected) << static_cast<char>(type) << ' ' << text;
}

/// Subjects folded as mail programs fold them, and a part's name written in each of the ways that they write it.
class SearchingFolds : public SearchingByName {
protected:
    // `fields` is the header of the second part, given without a final line break. The first part
    // has no header at all, hence the empty line right after its boundary.
    static std::string withAttachment(std::string_view fields) {
        return text::concat("Subject: s\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\noi\r\n--b\r\n",
                            fields, "\r\n\r\nJVBERi0=\r\n--b--\r\n");
    }

    SearchingFolds() {
        // The word `orçamento` is cut between two encoded words. The fold between them must
        // vanish, whereas the one in the plain subjects of `c` and `d` has to become a blank.
        add("a.QEL", "Subject: =?utf-8?q?Convite_para_a_reuni=C3=A3o_extraordin=C3=A1ria_do_or?=\r\n"
                     " =?utf-8?q?=C3=A7amento_participativo?=\r\n\r\nx\r\n");
        add("b.QEL", "Subject: =?utf-8?q?Or=C3=A7a?=\r\n =?utf-8?q?mento_junto?=\r\n\r\nx\r\n");
        add("c.QEL", "Subject: Reunião na sexta-feira\r\n depois do expediente\r\n\r\nx\r\n");
        add("d.QEL", "Subject: Reunião na sexta-feira\r\n\tdepois do expediente\r\n\r\nx\r\n"_l1);
        // The first word ends in byte C3 and the second starts with A7, so the bytes have to be
        // joined before they are converted.
        add("e.QEL", "Subject: =?utf-8?B?T3LD?=\r\n\t=?utf-8?B?p2FtZW50bw==?=\r\n\r\nx\r\n"); // "ç" in two words
        add("f.QEL", withAttachment("Content-Type: application/pdf\r\nContent-Disposition: attachment;\r\n"
                                    " filename*=utf-8''relat%C3%B3rio_mar%C3%A7o.pdf"));
        // The name comes in two numbered pieces, and only the first states the charset, which
        // holds for both.
        add("g.QEL", withAttachment("Content-Disposition: attachment;\r\n filename*0*=utf-8''relat%C3%B3rio_;\r\n"
                                    " filename*1*=mar%C3%A7o.pdf"));
        add("h.QEL",
            withAttachment("Content-Type: application/pdf;\r\n name=\"=?UTF-8?B?cmVsYXTDs3Jpb19tYXLDp28ucGRm?=\""));
        add("i.QEL", withAttachment("Content-Type: application/pdf; name*=iso-8859-1'pt'relat%F3rio_mar%E7o.pdf"));
    }
};

TEST_F(SearchingFolds, FieldsAreSearchedAsTheListReadsThem) {
    // The name of an attachment counts as part of the body, so a search of the header alone
    // doesn't find it.
    const std::tuple<SearchType, std::string_view, std::string_view> cases[] = {
        {SearchType::Header, "orcamento participativo", "a"},
        {SearchType::Header, "orçamento"_l1, "abe"},
        {SearchType::Header, "sexta-feira depois", "cd"},
        {SearchType::WholeLetter, "extraordinaria do orcamento", "a"},
        {SearchType::WholeLetter, "sexta-feira depois", "cd"},
        {SearchType::Body, "sexta-feira", "none of abcdefghi"},
        {SearchType::WholeLetter, "relatorio_marco", "fghi"},
        {SearchType::Body, "relatório_março.pdf"_l1, "fghi"},
        {SearchType::Header, "relatorio", "none of abcdefghi"},
    };
    for (const auto& [type, text, expected] : cases)
        EXPECT_EQ(kept(type, text), expected) << static_cast<char>(type) << ' ' << text;
}

TEST_F(Searching, ManyLettersAreSearchedOnSeveralThreadsAndKeepTheirOrder) {
    std::string expected;
    // The multiples of 7 from 14 to 399 match, 56 letters in all. They are expected in the order
    // of adding: 98 comes before 105, which sorting the names as text would reverse.
    for (int number = 10; number < 400; ++number) {
        const bool holdsIt = number % 7 == 0;
        add(std::to_string(number) + ".QEL", letter("a@x", "s", holdsIt ? "uma Açaí aqui"_l1 : "nada"));
        if (holdsIt)
            expected += std::to_string(number) + ' ';
    }
    mail::LetterList letters(home.files(), inbox, LetterKind::Received);
    // The file goes after the list was made, so the search meets a letter that it can't open. It
    // must report that and still search all the others.
    ASSERT_TRUE(home.files().remove(letters.pathOf(0)));
    const auto report = narrowLetterList(home.files(), letters, {SearchType::Body, mail::foldSearchText("acai")});
    EXPECT_TRUE(report.found);
    EXPECT_TRUE(report.reading.failedWith(Error::NotFound));
    std::string numbers;
    for (const auto& entry : letters)
        numbers += entry.letter->fileName.substr(0, entry.letter->fileName.find('.')) + ' ';
    EXPECT_EQ(numbers, expected);
}

TEST_F(Searching, TheTextIsAskedForAndProposedTheNextTime) {
    desktop.type(Key::F5, 'z', Key::F1, 'b', "pão"_l1, Key::Enter);
    expectHeard(AllOf(says(Message::QZPRODAT), says(Message::QZNACHEI)));
    // The text of the last search is proposed in its folded form, in capitals and without the
    // tilde, and Esc gives the search up.
    desktop.type(Key::F5, Key::Enter, Key::Esc);
    expectHeard(AllOf(HasSubstr("PAO"), says(Message::QZDESIST)));
    desktop.type(Key::F6, Key::Down, 'r', Key::Enter);
    expectHeard(HasSubstr("Achei|Duas|Cartas|mariana@x"));
    expectListed("Re:  Festa,bolo");
    browse();
    EXPECT_EQ(setting("ESCREVIX", "TEXTOPROCURADO"), "PAO");
}

TEST_F(Searching, PresetsAndEarlierTextsAreSearchedAtOnce) {
    set("BUSCAFIXO6", "@X");
    set("BUSCANACARTA", "TEXTOABUSCAR2", "bia");
    // Only the preset 6 is set, and F7 searches for it without asking. Ctrl+F7 has nothing to
    // search for and gives up.
    desktop.type(Key::CtrlF7);
    expectHeard(says(Message::QZDESIST));
    desktop.type(Key::F7);
    // The fourth letter has no address, so it alone goes. The next search works on the three that
    // remain, where two steps down reach the earlier text `bia`.
    expectListed("Festa,Re:  Festa,festa");
    desktop.type(Key::F5, 't', Key::Down, Key::Down, Key::Enter);
    expectListed("festa");
    browse();
}

} // namespace
} // namespace quelmar::test
