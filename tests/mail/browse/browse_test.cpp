#include "mail/browse/delete_letters.h"
#include "tests/mail/browse/browse_fixture.h"

namespace quelmar::test {
namespace {

using Browsing = BrowseFixture;
using testing::AllOf;
using testing::EndsWith;

TEST_F(Browsing, ListsTheLettersInTheOrderOfArrival) {
    add("z.QEL", letter("\"Ana Paz\" <ana@x>", "=?utf-8?q?ol=C3=A1?="));
    add("y.QEL", letter("<beto@x>", "\"dois\""));
    add("x.QEL", "");
    add("w.QEL", std::string("\0\x01\xff\n\x1b", 5));
    desktop.then([&] {
        EXPECT_EQ(text::trim(row(1)), "Folheamento de cartas recebidas - 4 Cartas");
        EXPECT_EQ(row(3), "Ana Paz                       olá"_l1);
        EXPECT_EQ(row(4), "beto@x                        dois");
        EXPECT_EQ(row(5), "NULO                          NULO");
        EXPECT_EQ(row(6), row(5));
    });
    browse();
    EXPECT_EQ(desktop.heard(), "Recebidas|4|Cartas|Ana Paz olá|Folheamento terminado"_l1);
}

TEST_F(Browsing, EachSpeakingKeySaysItsFacts) {
    add("a.QEL", "Delivered-To: eu@x\nFrom: Bo <b@x>\nTo: Eu <eu@x>, c@x\nSubject: Re: oi\n"
                 "Date: Mon, 8 Jan 2024 14:22:33 -0300\nContent-Type: multipart/mixed; boundary=b\n\n");
    add("b.QEL", letter("c@x", "dois"));
    const CasesOf<Key, std::string_view> cases = {
        {'n', "a.QEL|Bo Re:  oi"},
        {Key::CtrlN, "1|Bo"},
        {'q', "1|de|2|Bo"},
        {Key::CtrlQ, "0|selecionado|de|2"},
        {'d', "Tamanho |149 |"},
        {Key::CtrlD, " total |194 "},
        {'f', " De |Bo <b@x>|1| Para |Eu <eu@x"},
        {Key::CtrlF, " Para |Eu <eu@x|1"},
        {Key::CtrlBackslash, " Para |<E>|<u>"},
        {Key::Left, "1| Para |Eu|Re:  oi|Contém arquivos inclusos"_l1},
        {Key::Right, "Re:  oi|Contém arquivos inclusos|a.QEL"_l1},
        {'i', "Enviada por |Bo <b@x>|Data de envio: |Segunda, 8 de Janeiro de 2024 14:22|Data de chegada: "},
        {Key::F11, "Com original"},
        {'_', "Opção inválida"_l1},
    };
    forgetHeard();
    for (const auto& [key, heard] : cases) {
        desktop.type(key);
        expectHeard(HasSubstr(std::string(heard)));
    }
    browse();
}

TEST_F(Browsing, GoesToALetterByNumberOrFileName) {
    addThreeLetters();
    desktop.type("g3", Key::Enter);
    expectHeard(EndsWith("cris@x tres"));
    desktop.type("g4", Key::Enter);
    expectHeard(EndsWith("<beep>|cris@x tres"));
    desktop.type(Key::CtrlG, "bM", Key::Enter);
    expectHeard(EndsWith("Achei|<beep>|bM.qel|Beto dois"));
    browse();
}

TEST_F(Browsing, SortsKeepTheMarksAndStartAtTheFirstLetter) {
    addThreeLetters();
    desktop.type(' ', Key::F3, Key::F1, 'a');
    expectListed("dois,tres,um");
    expectHeard(AllOf(says(Message::QZAJOR05), says(Message::QZORDASS), EndsWith("3|Cartas|Beto dois")));
    desktop.type(Key::End);
    expectHeard(EndsWith("<beep>|<beep>|Ana Paz um"));
    desktop.type(Key::F3, 'x');
    expectHeard(says(Message::QZOPCINV));
    desktop.type(Key::F3, Key::Down, Key::End, Key::Enter);
    expectListed("tres,dois,um");
    browse();
}

TEST_F(Browsing, ReadMarksAreForReceivedLettersOnly) {
    addThreeLetters();
    desktop.type('m');
    expectHeard(EndsWith("Marcado"));
    desktop.then([&] { EXPECT_THAT(home.list(inbox), ElementsAre("aM.qel", "bM.qel", "c.QEL")); });
    desktop.type(Key::CtrlT);
    browse();
    EXPECT_THAT(home.list(inbox), ElementsAre("a.qel", "b.qel", "c.QEL"));

    add("p.CPR", letter("eu@x", "um"), outbox);
    desktop.type('m');
    expectHeard(says(Message::QZOPVINV));
    browse(LetterKind::Prepared);
    EXPECT_THAT(home.list(outbox), ElementsAre("p.CPR"));
}

TEST_F(Browsing, HLeadsToAnotherKindWithoutNesting) {
    set("CONFIGURACAO", "b");
    addThreeLetters();
    desktop.type('h', Key::Enter);
    expectHeard(says(Message::QZDESIST));
    desktop.type("hxn");
    expectListed("um,tres");
    desktop.type('h', Key::CtrlF);
    expectListed("dois");
    browse();
}

TEST_F(Browsing, ThreadModeShowsOneSubjectAfterAnotherUntilNoneIsUnread) {
    const auto dated = [](std::string_view day, std::string_view subject) {
        return text::concat("Date: ", day, " Jan 2024 10:00:00 -0300\r\n", letter("a@x", subject));
    };
    add("1.QEL", dated("3", "Re: festa"));
    add("2.QEL", dated("2", "conta"));
    add("3.QEL", dated("1", "festa"));
    expectListed("festa,Re:  festa");
    expectHeard("2|a@x festa");
    desktop.type(Key::CtrlT, Key::Esc);
    expectListed("conta");
    desktop.type('m', Key::Esc);
    mail::browseThreads(client(), {LetterKind::Unread});
    EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZSEMCAR), Not(says(Message::QZFOLFIM))));
    EXPECT_FALSE(client().subjectThreadMode);
}

TEST_F(Browsing, ALetterThatVanishedIsSaidToAndTheBrowseGoesOn) {
    for (int number = 1; number <= 16; ++number)
        add(std::to_string(number) + ".QEL", letter("a@x", "oi"));
    desktop.then([&] { EXPECT_TRUE(home.files().remove(inInbox("16.QEL"))); });
    const std::vector<Key> commands[] = {{Key::End}, {'m'}, {'a', 's'}, {Key::F3, 'a'}, {Key::F5, 'r'}};
    for (const auto& keys : commands) {
        for (const auto key : keys)
            desktop.type(key);
        expectHeard(AllOf(says(Message::QZCARSUM), Not(says(Message::QZOKAPA))));
    }
    browse();
    EXPECT_EQ(home.list(inbox).size(), 15);
}

TEST_F(Browsing, DeletingGoesThroughTheRecycleFolderAndStepsBack) {
    addThreeLetters();
    desktop.type(Key::Down, 'a', Key::Enter);
    expectHeard(says(Message::QZDESIST));
    desktop.type("as");
    expectHeard(EndsWith("Ok, carta apagada|Ana Paz| um"));
    desktop.type(Key::CtrlA, 's');
    expectHeard(says(Message::QZCNTFOL));
    desktop.type(Key::Down);
    expectHeard("cris@x tres");
    desktop.type("*as");
    mail::browseLetters(client(), {LetterKind::Received});
    EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZOKAPAS), says(Message::QZSEMCAR)));
    EXPECT_THAT(home.list(inbox), IsEmpty());
    EXPECT_THAT(home.list(recycleFolder), ElementsAre("bM.qel", "c.QEL"));
}

TEST_F(Browsing, WithoutARecycleFolderNothingIsDeletedAndThatIsSaid) {
    set("ORBELO", "DIRLIXEIRA", "c:/nenhuma");
    add("1.QEL", "Message-ID: <1>\n\n");
    add("2.QEL", "Message-ID: <1>\n\n");
    const auto onlyTheFailure = AllOf(says(Message::QZERRODI), Not(HasSubstr("Ok")), Not(HasSubstr("OK")));
    for (const auto keys : {"as", "*as"}) {
        desktop.type(keys);
        expectHeard(onlyTheFailure);
    }
    browse();
    desktop.type(Key::Enter);
    mail::deleteDuplicateLetters(client(), mail::DuplicateSearch::Manual);
    EXPECT_THAT(desktop.heard(), onlyTheFailure);
    EXPECT_EQ(home.list(inbox).size(), 2);
}

TEST_F(Browsing, DuplicatesAreRecycledOnlyAfterEnterOrAutomatically) {
    for (const auto name : {"1.QEL", "2.QEL", "3.QEL", "4M.qel"})
        add(name, "Message-ID: <1>\n\n");
    desktop.type('s', Key::Enter);
    mail::deleteDuplicateLetters(client(), mail::DuplicateSearch::Manual);
    EXPECT_EQ(home.list(inbox).size(), 4);
    mail::deleteDuplicateLetters(client(), mail::DuplicateSearch::Manual);
    EXPECT_THAT(desktop.takeHeard(), EndsWith("Ok, cartas apagadas|2"));

    add("2.QEL", "Message-ID: <1>\n\n");
    mail::deleteDuplicateLetters(client(), mail::DuplicateSearch::Automatic);
    EXPECT_EQ(desktop.heard(), "");
    EXPECT_THAT(home.list(inbox), ElementsAre("1.QEL", "4M.qel"));
    EXPECT_EQ(home.list(recycleFolder).size(), 3);
}

TEST_F(Browsing, ResendsTheMarkedLettersOrTheCurrentOne) {
    add("1.ENV", letter("eu@x", "um"), outbox);
    add("2.ENV", letter("eu@x", "dois"), outbox);
    const std::tuple<std::string_view, Message, int> cases[] = {
        {"rn", Message::QZDESIST, 0}, {"*rn", Message::QZCARPRP, 1}, {"rs", Message::QZCARPRS, 3}};
    for (const auto& [keys, message, prepared] : cases) {
        desktop.type(keys);
        expectHeard(says(message));
        desktop.then([this, count = prepared] { EXPECT_EQ(client().countLetters(LetterKind::Prepared), count); });
    }
    browse(LetterKind::Transmitted);
}

TEST_F(Browsing, TheSenderGetsANickname) {
    addThreeLetters();
    home.write(R"(c:\zelvin\apelidos.ini)", "[APELIDOS]\r\ncris@x=\"Mariana\" <mariana@x>\r\n");
    desktop.type('s', Key::Enter);
    expectHeard(says(Message::QZOK));
    desktop.type("s2", Key::Enter);
    expectHeard(says(Message::QZEMJAEX));
    desktop.type(Key::End, 's', Key::Home, '[', Key::Enter);
    expectHeard(says(Message::QZAPEINV));
    desktop.type('s', Key::Enter, 'n');
    expectHeard(says(Message::QZAPJAEX));
    browse();
    EXPECT_EQ(home.read(R"(c:\zelvin\apelidos.ini)"),
              "[APELIDOS]\r\ncris@x=\"cris@x\" <cris@x>\r\nAna Paz=\"Ana Paz\" <ana@x>\r\n");
}

} // namespace
} // namespace quelmar::test
