/*
 * Checks how a dictionary read from lines of the form word=respelling changes single words, and
 * how many lines it takes in. A word without an entry must come back as it was.
 */
#include "tests/support/cases.h"
#include "tts/exception_dictionary.h"

#include <gtest/gtest.h>

namespace quelmar::tts {
namespace {

TEST(ExceptionDictionary, RespellsAWordAndItsPlurals) {
    // What follows the bar is dropped, and lines without a sign or a word make no entry. The first
    // PODE wins over the second, and PODEM has its own entry, so it isn't read as PODE with an
    // ending. Case counts: bola doesn't serve BOLA.
    const ExceptionDictionary dictionary("ZELO=1|why\r\n\nno sign\nPODE=2\nPODEM=3\nPODE=4\nbola=5\nÉ=6\n=7"_l1);
    for (auto [word, respelt] : Cases{{"ZELO", "1"},
                                      {"ZELOSS", "1SS"},
                                      {"ZELOMS", "1MS"},
                                      {"PODE", "2"},
                                      {"PODEM", "3"},
                                      {"bolas", "5s"},
                                      {"ÉS"_l1, "6S"},
                                      {"BOLA", "BOLA"},
                                      {"ZELOSO", "ZELOSO"},
                                      {"no sign", "no sign"},
                                      {"SMS", "SMS"},
                                      {"", ""}})
        EXPECT_EQ(dictionary.applyExceptions(word), respelt) << word;
}

TEST(ExceptionDictionary, IgnoresEntriesBeyondItsSize) {
    std::string lines;
    // One entry too many is written. The limit is 40000, so the last number stays as it is.
    for (std::size_t i = 1; i <= ExceptionDictionary::maxEntries + 1; ++i)
        lines += std::to_string(i) + "=found\n";
    const ExceptionDictionary dictionary(lines);
    EXPECT_EQ(dictionary.applyExceptions("40000"), "found");
    EXPECT_EQ(dictionary.applyExceptions("40001"), "40001");
}

} // namespace
} // namespace quelmar::tts
