/*
 * Scripted keys drive the entry, browsing and clearing of a draft's copy lists, using the address
 * book that ComposeFixture writes. Keys must be queued before the call that reads them. Calls
 * within a test share one draft, so copies pile up unless it is reset.
 */
#include "mail/compose/copy_entry.h"
#include "mail/compose/copy_lists.h"
#include "tests/mail/compose/compose_fixture.h"

namespace quelmar::mail {
namespace {

using runtime::Key;
using test::says;
using namespace testing;

constexpr Key enter = Key::Enter;

class CopyListsTest : public test::ComposeFixture {
protected:
    /// The addresses of the carbon copies after the scripted entry.
    std::string entered() {
        enterCarbonCopies(client(), draft, CopyKind::Carbon);
        AddressList addresses;
        // Names are stripped here, so the expected strings show only addresses, in list order.
        for (const auto& entry : draft.carbonCopyList)
            addresses.push_back(addressOf(entry));
        return joinAddresses(addresses, " ");
    }

    Draft draft;
};

TEST_F(CopyListsTest, TakesTypedAddressesAndNicknames) {
    draft.recipient = "eu@x";
    desktop.type("a@x", enter, "b@x, c@x", enter, "sem arroba", enter, "eu@x", enter, enter);
    EXPECT_EQ(entered(), "a@x b@x c@x");
    EXPECT_THAT(desktop.takeHeard(), AllOf(says(Message::QZAPEINV), EndsWith("3|Cartas|carbono")));

    // A nickname follows "*". Only bia is accepted: caio is declined and dora is left with Esc.
    // The three earlier copies come back reversed, with the new one last.
    desktop.type("*nada", enter, "*caio", enter, 'n', "*bia", enter, 's', "*dora", enter, Key::Esc);
    EXPECT_EQ(entered(), "c@x b@x a@x bia@x");
}

TEST_F(CopyListsTest, KeepsTheFirstLetterTypedWhileTheQuestionIsSaid) {
    // The key that interrupts the speech must also count as typed: 'i' and then "gor@x" make
    // "igor@x".
    desktop.interruptOnHearing("Digite os endereços eletrônicos para os carbonos"_l1, 'i');
    desktop.type("gor@x", enter, enter);
    EXPECT_EQ(entered(), "igor@x");
}

TEST_F(CopyListsTest, ConfirmsEachOfAGroupUntilAllAreTaken) {
    // A lone "*" offers bia, caio and dora in turn. With "nt", bia is declined and 't' takes the
    // rest; with "s" and Esc, bia stays taken and the others are not asked; Enter counts as yes.
    for (const auto& [keys, addresses] : Cases{{"nt", "caio@x dora@x"}, {"s\x1B", "bia@x"}, {"\rns", "bia@x dora@x"}}) {
        draft = {};
        desktop.type('*', enter, keys);
        EXPECT_EQ(entered(), addresses);
    }
    draft = {};
    desktop.type(Key::Down, ' ', Key::End, ' ', enter, ' ');
    EXPECT_EQ(entered(), "bia@x dora@x");
}

TEST_F(CopyListsTest, EscInTheAddressBookAsksForTheLineAgain) {
    desktop.type("c@x", Key::Down, Key::Esc, "a@x", enter, enter);
    EXPECT_EQ(entered(), "a@x");
}

TEST_F(CopyListsTest, SearchesAndPrunesTheChosenList) {
    draft.carbonCopyList = {"c@x"};
    draft.blindCopyList = {"a@x", "=?utf-8?Q?Jo=C3=A3o?= <j@x>", "\"Zeca\" <z@x>", "m@x"};
    // The search finds "João" from "joao", although the entry is stored as an encoded word.
    desktop.type('o', Key::F5, "joao", enter);
    desktop.then([&] {
        EXPECT_THAT(desktop.heard(), EndsWith(std::string("João j@x"_l1)));
        EXPECT_EQ(row(8), "a@x");
    });
    desktop.type(Key::CtrlA, 's', ' ', 'm', ' ', Key::CtrlR, 's', Key::Esc);
    browseCarbonLists(runtime(), draft);
    EXPECT_THAT(draft.blindCopyList, ElementsAre("\"Zeca\" <z@x>"));

    desktop.type('o');
    clearCarbonLists(runtime(), draft);
    // No 'o' is typed this time: the blind list is empty, so there is no list to choose.
    desktop.type(Key::CtrlA, 's');
    browseCarbonLists(runtime(), draft);
    EXPECT_THAT(desktop.heard(), says(Message::QZLICAVA));
    EXPECT_TRUE(draft.carbonCopyList.empty() && draft.blindCopyList.empty());
}

} // namespace
} // namespace quelmar::mail
