#include "mail/browse/letter_search.h"
#include "tests/mail/browse/browse_fixture.h"

namespace quelmar::test {
namespace {

using mail::SearchType;
using testing::AllOf;

class Searching : public BrowseFixture {
protected:
    Searching() {
        add("1.QEL", "From: João <ana@x>\nTo: Ana <ana@x>\nSubject: Festa\n\nbolo\n"_l1);
        add("2.QEL", "From: mariana@x\nTo: mariana@x\nSubject: =?utf-8?B?UmU6IEZlc3Rh?=\n \njoao  \nca=\nfe\n");
        add("3.QEL", "From: ana@x\rTo: bia@x, \"A\" <ana@x>\rSubject: festa\r\r=?utf-8?q?caf=C3=A9?= x\rfim");
        add("4.QEL", text::concat("X: ", std::string(9000, 'x'), "\r\nSubject: bolo\r\n\r\n"));
    }

    /// The numbers of the letters that stay. Without a text, the search is for letters like the first.
    std::string kept(SearchType type, std::string_view text, mail::Keep keep = mail::Keep::Matching) {
        mail::LetterList letters(home.files(), inbox, LetterKind::Received);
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
    EXPECT_EQ(kept(SearchType::Header, "subject", mail::Keep::NotMatching), "none of 1234");
}

TEST_F(Searching, ManyLettersAreSearchedOnSeveralThreadsAndKeepTheirOrder) {
    std::string expected;
    for (int number = 10; number < 400; ++number) {
        const bool holdsIt = number % 7 == 0;
        add(std::to_string(number) + ".QEL", letter("a@x", "s", holdsIt ? "uma Açaí aqui"_l1 : "nada"));
        if (holdsIt)
            expected += std::to_string(number) + ' ';
    }
    mail::LetterList letters(home.files(), inbox, LetterKind::Received);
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
    desktop.type(Key::CtrlF7);
    expectHeard(says(Message::QZDESIST));
    desktop.type(Key::F7);
    expectListed("Festa,Re:  Festa,festa");
    desktop.type(Key::F5, 't', Key::Down, Key::Down, Key::Enter);
    expectListed("festa");
    browse();
}

} // namespace
} // namespace quelmar::test
