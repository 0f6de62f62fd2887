#include "platform/code_pages.h"

#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <map>
#include <memory>

namespace quelmar::platform {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

/// Names come from letters. To iconv an empty one means the locale's code page, and "/" or "," begins an option.
bool isPlainName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return text::isAsciiLetter(c) || text::isDigit(c) || text::contains("-_.:", c);
    });
}

using Converter = std::unique_ptr<void, int (*)(iconv_t)>;

Converter openConverter(const std::string& codePage) {
    const auto opened = iconv_open("UTF-8", codePage.c_str());
    return {reinterpret_cast<std::intptr_t>(opened) == -1 ? nullptr : opened, iconv_close};
}

/// glibc unloads a code page's module soon after its last converter closes, and loading it takes a hundred times as
/// long as converting a word. A header that changed code page at every word would hold the program for minutes.
/// The converters kept here convert nothing, so no result depends on them.
void keepLoaded(const std::string& codePage) {
    thread_local std::map<std::string, Converter> kept;
    if (!kept.contains(codePage))
        kept.emplace(codePage, openConverter(codePage));
}

} // namespace

std::optional<std::string> convertCodePageToUtf8(std::string_view bytes, std::string_view codePage) {
    if (!isPlainName(codePage))
        return std::nullopt;
    const auto name = text::upperCaseAscii(codePage);
    const auto converter = openConverter(name);
    if (!converter)
        return std::nullopt;
    keepLoaded(name);

    std::string utf8;
    const auto convert = [&](char** input, std::size_t* inputLeft) {
        std::array<char, 16 * 1024> block;
        char* output = block.data();
        std::size_t room = block.size();
        const bool isValid =
            iconv(converter.get(), input, inputLeft, &output, &room) != static_cast<std::size_t>(-1) || errno == E2BIG;
        utf8.append(block.data(), output);
        return isValid;
    };

    char* next = const_cast<char*>(bytes.data()); // iconv only reads it.
    for (std::size_t left = bytes.size(); left > 0;) {
        if (convert(&next, &left))
            continue;
        text::appendUtf8(utf8, replacementCharacter);
        const auto skipped = std::min<std::size_t>(left, 1); // Some converters have passed the bad byte already.
        next += skipped;
        left -= skipped;
    }
    convert(nullptr, nullptr); // Others hold a letter back, in case an accent follows it.
    return utf8;
}

} // namespace quelmar::platform
