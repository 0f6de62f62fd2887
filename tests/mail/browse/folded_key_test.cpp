#include "mail/browse/folded_key.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <gmock/gmock.h>

#include <random>

namespace quelmar::mail {
namespace {

bool naivelyIn(std::string_view key, std::string_view text) {
    return text::contains(text::foldForComparison(text), key);
}

TEST(FoldedKey, FindsTheKeyWhateverItsCaseAndAccents) {
    struct Case {
        std::string_view key, text;
        bool found;
    };
    const Case cases[] = {
        {"XYZZY", "o xyzzY", true},          // anchored, at the very end
        {"XYZZY", "xyzz", false},            // the text shorter than the key
        {"XYZZY", "xyzzxyzzy", true},        // a false start before it
        {"ORCAMENTO", "Orçamento"_l1, true}, // the anchor is R
        {"AEIOU", "àÉîÕü"_l1, true},         // no anchor: the window slides
        {"AEIOU", "aeio", false},
        {"EU", "XEU", true},
        {"CAFE", "CAFÉ"_l1, true},
        {"ZZ", "z", false},
        {"", "", true},
    };
    for (const auto& [key, text, found] : cases)
        EXPECT_EQ(FoldedKey(key).isIn(text), found) << key << " in " << text;
}

TEST(FoldedKey, AgreesWithAFoldedCopyOfTheText) {
    // Few letters, so that keys are often found and often nearly found.
    const std::string_view letters = "aAeExXzZ áÉç-"_l1;
    std::mt19937 chance(7);
    const auto pick = [&](std::size_t size) {
        std::string picked;
        for (std::uniform_int_distribution<std::size_t> index(0, letters.size() - 1); picked.size() < size;)
            picked += letters[index(chance)];
        return picked;
    };
    for (int round = 0; round < 3000; ++round) {
        const auto key = text::foldForComparison(pick(1 + round % 4));
        const auto text = pick(static_cast<std::size_t>(round % 40));
        EXPECT_EQ(FoldedKey(key).isIn(text), naivelyIn(key, text)) << key << " in " << text;
    }
}

} // namespace
} // namespace quelmar::mail
