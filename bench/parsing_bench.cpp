// Times parsing and decoding letters of hostile shapes at 1 MB and at 16 MB, beside an ordinary letter of the same
// size: the time of each must grow with the size and no faster. Run build/bench/parsing_bench; it fails when the time
// per megabyte of a shape grows fourfold from the small letter to the large one, or when the large one takes thirty
// times as long as the ordinary one. Work that is linear but outgrows the caches takes up to about twice as long for
// each megabyte; a quadratic parser would take sixteen times as long, and one that read the lines again at each level
// of nesting, a hundred times as long as the ordinary letter.

#include "mail/mime/open_letter.h"
#include "text/strings.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace quelmar::mail {
namespace {

constexpr std::size_t megabyte = 1 << 20;
constexpr std::size_t smallSize = megabyte;
constexpr std::size_t largeSize = 16 * megabyte;
constexpr double largestGrowth = 4;
constexpr double slowestRatio = 30;

std::string repeated(std::string_view piece, std::size_t size) {
    std::string all;
    all.reserve(size + piece.size());
    while (all.size() < size)
        all += piece;
    return all;
}

std::string nested(std::string_view header, int depth) {
    std::string all;
    for (int level = 0; level < depth; ++level)
        all += text::concat("Content-Type: ", header, std::to_string(level), "\n\n--", std::to_string(level), "\n");
    return all;
}

struct Shape {
    const char* name;
    std::function<std::string(std::size_t size)> make;
};

const Shape ordinary{
    "an attachment in base64", [](std::size_t size) {
        return "Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Transfer-Encoding: base64\n\n" +
               repeated("QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWZnaGlqa2xtbm9wcXJzdHV2d3h5ejAxMjM0\r\n", size);
    }};

const Shape hostile[] = {
    {"parts nested 150 deep",
     [](std::size_t size) { return nested("multipart/mixed; boundary=", 150) + repeated("\n", size); }},
    {"messages nested 150 deep",
     [](std::size_t size) {
         return "Content-Type: multipart/mixed; boundary=b\n\n--b\n" +
                repeated("Content-Type: message/rfc822\n\n", 150 * 30) + repeated("\n", size);
     }},
    {"false delimiters",
     [](std::size_t size) { return nested("multipart/mixed; boundary=", 100) + repeated("--0x\n--1--x\n", size); }},
    {"one folded subject",
     [](std::size_t size) { return "Subject: " + repeated("=?utf-8?Q?a=C3?=\n =?a?", size) + "\n\nx"; }},
    {"one long parameter list",
     [](std::size_t size) { return "Content-Type: text/plain" + repeated("; name*1*=%41", size) + "\n\nx"; }},
    {"quoted-printable escapes",
     [](std::size_t size) { return "Content-Transfer-Encoding: quoted-printable\n\n" + repeated("=4=\r\n=", size); }},
};

/// The least processor time of a few rounds, which other programs on the machine disturb least.
double millisecondsFor(const std::string& bytes) {
    double least = 0;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::clock();
        const OpenLetter letter{LetterLines(bytes)};
        for (const auto* leaf : letter.leafParts())
            std::ignore = letter.decodePart(*leaf, [](std::string_view) {});
        const auto taken = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        least = round == 0 ? taken : std::min(least, taken);
    }
    return least;
}

/// Milliseconds for each megabyte, at both sizes.
std::pair<double, double> time(const Shape& shape) {
    const auto small = shape.make(smallSize);
    const auto large = shape.make(largeSize);
    return {millisecondsFor(small) * megabyte / small.size(), millisecondsFor(large) * megabyte / large.size()};
}

} // namespace
} // namespace quelmar::mail

int main() {
    using namespace quelmar::mail;
    const auto [ordinarySmall, ordinaryLarge] = time(ordinary);
    std::printf("%-28s %8.2f ms/MB at 1 MB %8.2f ms/MB at 16 MB\n", ordinary.name, ordinarySmall, ordinaryLarge);
    bool isLinear = true;
    for (const auto& shape : hostile) {
        const auto [small, large] = time(shape);
        const auto growth = large / small;
        const auto ratio = large / ordinaryLarge;
        isLinear = isLinear && growth <= largestGrowth && ratio <= slowestRatio;
        std::printf(
            "%-28s %8.2f ms/MB at 1 MB %8.2f ms/MB at 16 MB, growth %.2f (%.0f), %.1f times the ordinary (%.0f)\n",
            shape.name, small, large, growth, largestGrowth, ratio, slowestRatio);
    }
    return isLinear ? 0 : 1;
}
