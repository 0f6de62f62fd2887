/*
 * Tables of raw address text go through the splitting, showing and cutting functions, and the
 * results are compared as exact strings. Lists are joined with "|" first, so one comparison checks
 * both the cuts and the number of entries. The last test works on a Draft instead, because
 * refusing a copy depends on its recipient and both copy lists together.
 */
#include "mail/compose/draft.h"
#include "tests/support/cases.h"

#include <gtest/gtest.h>

#include <tuple>

namespace quelmar::mail {
namespace {

// A comma inside quotes or parentheses does not cut. In "b@x, Silva, Dra., Ana <a@x>" the pieces
// "Silva" and "Dra." hold no address, so they join the name that follows, which then needs quotes.
// An unclosed quote does not hide the next comma, and a group gives its members, or nothing when
// it has none.
TEST(AddressList, SplitsOnlyBetweenEntries) {
    for (const auto& [addresses, entries] : Cases{
             {" a@x ,, Bia <b@x>; c@x", "a@x|Bia <b@x>|c@x"},
             {R"("Silva, \"Ana, A\"" <a@x>,b@x (Sá, B))", R"("Silva, \"Ana, A\"" <a@x>|b@x (Sá, B))"},
             {"b@x, Silva, Dra., Ana <a@x>", R"(b@x|"Silva, Dra., Ana" <a@x>)"},
             {R"(Reis, Ana "Nina" \o/ <a@x>)", R"("Reis, Ana \"Nina\" \\o/" <a@x>)"},
             {"Turma: a@x, b@x;, undisclosed-recipients:;", "a@x|b@x"},
             {"\"Ana <a@x>, b@x", "\"Ana <a@x>|b@x"},
             {undisclosedRecipient, ""},
             {"<Undisclosed-Recipient:;>", ""},
         })
        EXPECT_EQ(joinAddresses(splitAddresses(addresses), "|"), entries);
}

TEST(AddressList, ShowsANameAsItsWordsAndKeepsItOneName) {
    for (const auto& [addresses, shown, first] :
         std::vector<std::tuple<std::string_view, std::string_view, std::string_view>>{
             {R"("Reis, Ana \"Nina\"" <a@x>)", R"("Reis, Ana "Nina"" <a@x>)", R"(Reis, Ana "Nina")"},
             {R"(Conceição, Ana "Nina" <a@x>, b@x)"_l1, R"("Conceição, Ana "Nina"" <a@x>, b@x)"_l1,
              R"(Conceição, Ana "Nina")"_l1},
             {"Silva, João <s@x>"_l1, R"("Silva, João" <s@x>)"_l1, "Silva, João"_l1},
             {R"("Ana" <a@x>, "Bia" "Lins" <b@x>)", R"(Ana <a@x>, "Bia" "Lins" <b@x>)", "Ana"},
             {"a@x (Ana), b@x", "a@x (Ana), b@x", "a@x (Ana)"},
             {"<a@x>", "a@x", "a@x"},
             {"Undisclosed-Recipients:", "Undisclosed-Recipients:;", "Undisclosed-Recipients:;"},
             {"undisclosed-recipients: ;", "undisclosed-recipients:;", "undisclosed-recipients:;"},
         }) {
        EXPECT_EQ(showAddresses(addresses), shown) << addresses;
        EXPECT_EQ(showFirstCorrespondent(addresses), first) << addresses;
    }
}

// Brackets inside a quoted name or a comment must not be taken for the address, and text after the
// closing bracket is dropped.
TEST(AddressList, FindsTheAddressWhateverTheNameHolds) {
    for (const auto& [entry, address] :
         Cases{{R"("<b@x>" <a@x>)", "a@x"}, {"a@x (Ana <3>)", "a@x"}, {"Ana <a@x", "a@x"}, {"a@x> SIZE=1", "a@x"}})
        EXPECT_EQ(addressOf(entry), address) << entry;
}

TEST(AddressList, CutsTheMainRecipient) {
    for (const auto& [recipient, cut] : Cases{
             {R"(ana="Ana" <a@x> etc)", R"("Ana" <a@x>)"},
             {"Ana (TI) <a@x> (casa), b@x (Bia)", "Ana (TI) <a@x>, b@x"},
             {R"("a@x (Ana) S" <a@x>)", R"("a@x (Ana) S" <a@x>)"},
             {R"("Ana" a@x)", ""},
         })
        EXPECT_EQ(joinAddresses(listMainRecipients(withoutComments(recipient))), cut);
}

TEST(AddressList, RefusesOnlyAnAddressThatTheLetterAlreadyGoesTo) {
    Draft draft;
    draft.recipient = "Mariana <mariana@x>";
    draft.blindCopyList = {"bia@x"};
    for (const auto* entry : {"ana@x", "mariana@x", "\"Bia\" <bia@x>", "Ana <ana@x>", "bia@x.br"})
        draft.addAddressEntry(draft.carbonCopyList, entry);
    EXPECT_EQ(draft.carbonCopyList, (AddressList{"bia@x.br", "ana@x"}));
}

} // namespace
} // namespace quelmar::mail
