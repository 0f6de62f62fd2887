// Letters that Python's email package writes, read by it and by us: both must find the same leaves, with the same
// types, file names and bytes, and the same decoded fields.

#include "mail/mime/open_letter.h"
#include "mail/mime/subjects.h"
#include "platform/path.h"
#include "tests/support/child_process.h"
#include "tests/support/private_home.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace quelmar::mail {
namespace {

constexpr int randomLetters = 300;

std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t at = 0; hex != "-" && at + 1 < hex.size(); at += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    return bytes;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// What a text that Python gives in UTF-8 is here.
std::string asLatin1(std::string_view utf8) {
    return text::blankControls(text::trim(text::convertUtf8ToLatin1(utf8)));
}

/// The name by which a file that Python names in UTF-8 is known here.
std::string asFileName(std::string_view utf8) {
    return platform::fromNativeName(text::blankControls(text::trim(utf8)));
}

/// The lines of a ".leaves" file, in the same form, for what we read.
std::vector<std::string> describe(const OpenLetter& letter) {
    const auto& fields = *letter.root().letter;
    std::vector<std::string> lines{"from " + fields.from, "to " + fields.to,
                                   "subject " + std::string(text::trim(fields.subject))};
    for (const auto* leaf : letter.leafParts()) {
        std::string bytes;
        EXPECT_TRUE(letter.decodePart(*leaf, [&](std::string_view piece) { bytes += piece; }));
        const auto type = leaf->mediaType.empty() ? "TEXT/PLAIN" : text::upperCaseAscii(leaf->mediaType);
        lines.push_back(text::concat("leaf ", type, " ", getPartFileName(*leaf), " ", bytes));
    }
    return lines;
}

std::vector<std::string> expected(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::istringstream file(readFile(path));
    for (std::string line; std::getline(file, line);) {
        const auto words = text::split(line, ' ');
        if (words[0] == "leaf")
            lines.push_back(text::concat("leaf ", text::upperCaseAscii(words[1]), " ", asFileName(fromHex(words[2])),
                                         " ", fromHex(words[3])));
        else if (words[0] == "subject") // as a letter's subject is kept: with one prefix, and a blank after it
            lines.push_back(text::concat("subject ", text::trim(normaliseSubject(asLatin1(fromHex(words[1]))))));
        else
            lines.push_back(text::concat(words[0], " ", asLatin1(fromHex(words[1]))));
    }
    return lines;
}

TEST(PythonEmail, FindsTheSameLeavesNamesAndBytes) {
    const test::TemporaryFolder folder;
    test::ChildProcess python({"python3", QUELMAR_PYTHON_LETTERS, folder.path(), std::to_string(randomLetters)});
    ASSERT_EQ(python.wait(), 0);
    int letters = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        if (file.path().extension() != ".eml")
            continue;
        ++letters;
        const OpenLetter letter{LetterLines(readFile(file.path()))};
        auto leaves = file.path();
        EXPECT_EQ(describe(letter), expected(leaves.replace_extension(".leaves"))) << file.path();
    }
    EXPECT_GT(letters, randomLetters);
}

} // namespace
} // namespace quelmar::mail
