/*
 * Turns the pixels of a window back into text. One image of the whole window is cut into character
 * cells, and each cell gets the Latin-1 character whose glyph comes nearest. This relies on the
 * program drawing with the font and cell size loaded here. Answers are kept by pixel pattern, so a
 * cell seen before needs no new comparison.
 */
#include "tests/e2e/screen_reader.h"

#include "text/strings.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quelmar::test {
namespace {

// Adds up the differences of the three colour bytes: black against white gives 3 * 255 = 765.
int colourDistance(unsigned long a, unsigned long b) {
    int distance = 0;
    for (const int shift : {0, 8, 16})
        distance += std::abs(static_cast<int>(a >> shift & 255) - static_cast<int>(b >> shift & 255));
    return distance;
}

/// Both are scaled to their strongest pixel first.
double difference(const std::vector<int>& ink, const std::vector<std::uint8_t>& coverage) {
    // At least 1, so that a blank cell or glyph doesn't lead to a division by zero.
    const double strongestInk = std::max(std::ranges::max(ink), 1);
    const double strongestCoverage = std::max<int>(std::ranges::max(coverage), 1);
    double sum = 0;
    for (std::size_t i = 0; i < ink.size(); ++i)
        sum += std::abs(ink[i] / strongestInk - coverage[i] / strongestCoverage);
    return sum;
}

} // namespace

ScreenReader::ScreenReader(const std::string& display) : display_(XOpenDisplay(display.c_str()), XCloseDisplay) {
    // Xlib's own handler ends the process on an error. With this one, a window that is gone gives
    // a null image, and read returns an empty string.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    TTF_Init();
    font_ = std::make_unique<platform::CellFont>(platform::FontRequest{"Lucida Console", 9, 22, 700});
}

std::string ScreenReader::readCaption(unsigned long window) {
    // Zeroed, so that a failed call leaves a null pointer and no items, which make an empty
    // caption.
    XTextProperty name{};
    XGetWMName(display_.get(), window, &name);
    const std::unique_ptr<unsigned char, int (*)(void*)> bytes(name.value, XFree);
    return {bytes.get(), bytes.get() + name.nitems};
}

std::string ScreenReader::read(unsigned long window) {
    const int width = font_->cellWidth();
    const int height = font_->cellHeight();
    auto* image = XGetImage(display_.get(), window, 0, 0, width * platform::screenColumns,
                            height * platform::screenRows, AllPlanes, ZPixmap);
    if (!image)
        return {};

    std::string screen;
    Pixels cell(width * height);
    for (int row = 0; row < platform::screenRows; ++row) {
        std::string line;
        for (int column = 0; column < platform::screenColumns; ++column) {
            for (int i = 0; i < width * height; ++i)
                cell[i] = XGetPixel(image, column * width + i % width, row * height + i / width);
            line += recognise(cell);
        }
        screen += text::concat(text::trimRight(line), "\n");
    }
    XDestroyImage(image);
    return screen;
}

char ScreenReader::recognise(const Pixels& cell) {
    const auto [entry, isNew] = known_.try_emplace(cell, ' ');
    if (!isNew)
        return entry->second;

    std::vector<int> ink(cell.size());
    // The top left pixel is taken for the background, so any pair of colours works, light on dark
    // or dark on light.
    std::ranges::transform(cell, ink.begin(), [&](unsigned long pixel) { return colourDistance(pixel, cell.front()); });
    auto least = std::numeric_limits<double>::max();
    // Only a strictly smaller difference replaces the best so far. On a tie the lowest code wins,
    // so an empty cell reads as a plain blank, which trimRight can remove.
    for (int code = ' '; code <= 255; ++code)
        if (const auto found = difference(ink, font_->coverage(static_cast<char>(code))); found < least) {
            least = found;
            entry->second = static_cast<char>(code);
        }
    return entry->second;
}

} // namespace quelmar::test
