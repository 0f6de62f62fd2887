/*
 * Reads the window, colour and Braille settings into one `ConsoleSettings`. Absent and empty
 * values get defaults instead of an error, and the two can differ. A colour number of the screen
 * passes through `colourMap` before it picks a palette entry, so the map changes how a colour
 * looks while the cells keep their numbers.
 */
#include "runtime/console/console_settings.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <numeric>

namespace quelmar::runtime {
namespace {

constexpr platform::Rgb palette[] = {
    {0, 0, 0},       {0, 0, 255},     {0, 255, 0},     {0, 255, 255},   {255, 0, 0},     {142, 0, 142},
    {68, 34, 34},    {192, 192, 192}, {128, 128, 128}, {128, 128, 255}, {128, 255, 128}, {128, 255, 255},
    {255, 128, 128}, {255, 128, 255}, {255, 255, 0},   {255, 255, 255},
};

/// A key that is there but empty has another default than one that is absent.
int readNumber(const SettingsFile& file, std::string_view key, std::string_view whenAbsent, int whenEmpty) {
    const auto value = file.readDirect("VIDEO", key, whenAbsent);
    return value.empty() ? whenEmpty : text::leadingInteger(value);
}

// Keeps the low four bits, so that the result is a valid slot of `colourMap`: 16 becomes 0, and 23
// becomes 7.
Colour colourOf(int number) {
    return static_cast<Colour>(number & 15);
}

// Gives the character's code, not its digit. The callers' masks make 3 of '3' (51), since 48, the
// code of '0', is a multiple of both 8 and 4.
int firstCode(std::string_view value) {
    return value.empty() ? 0 : text::codeOf(value.front());
}

std::array<int, 16> parseColourMap(std::string_view list) {
    std::array<int, 16> map{};
    std::iota(map.begin(), map.end(), 0);
    const auto entries = text::split(list, ',');
    // Slots without an entry keep their own number, and so do all of them when the list is empty.
    // Entries after the 16th are ignored.
    for (std::size_t slot = 0; !list.empty() && slot < std::min(entries.size(), map.size()); ++slot) {
        map[slot] = text::leadingInteger(text::trim(entries[slot]));
        // An entry that isn't a number ends the list, but only after setting its own slot: with
        // "4,x,3", slot 2 stays 2.
        if (!text::parseInteger(entries[slot]))
            break;
    }
    return map;
}

platform::WindowOptions loadWindowOptions(const SettingsFile& file) {
    platform::WindowOptions options;
    if (const int zoom = firstCode(file.readDirect("VIDEO", "AMPLIF")) & 7; zoom != 0)
        options.magnifierZoom = zoom;
    // An empty FONTE skips the size, weight and corner settings too, so all of those keep their
    // defaults.
    if (const auto face = file.readDirect("VIDEO", "FONTE", "Lucida Console"); !face.empty()) {
        const int height = readNumber(file, "ALTURALETRA", "22", 18);
        const int width = readNumber(file, "LARGURALETRA", "9", 12);
        // A size of 0 leaves the choice to the font.
        options.font.face = face;
        options.font.height = height != 0 ? std::abs(height) : options.font.height;
        // Needs the height to be set already, as a width of 0 takes half of it. When both are 0,
        // the cell is 8 by 16.
        options.font.width = width != 0 ? std::abs(width) : options.font.height / 2;
        options.font.weight = readNumber(file, "PESOLETRA", "700", 700);
        const auto staysInCorner = file.readDirect("VIDEO", "CANTOTELA");
        options.isMaximised = !staysInCorner.empty() && !yesIfS(staysInCorner);
    }
    return options;
}

} // namespace

platform::Rgb ConsoleSettings::paletteColour(Colour colour) const {
    const auto entry = static_cast<std::size_t>(colourMap[static_cast<std::size_t>(colour)]);
    // A negative entry turns into a huge unsigned number, so this one test catches both ends. Such
    // a colour is black.
    return entry < std::size(palette) ? palette[entry] : platform::Rgb{};
}

// For MODO, a first character of '3' gives 3, which `brailleModeOf` makes `Chords`, and an empty
// value gives `Off`.
ConsoleSettings loadConsoleSettings(const SettingsFile& file) {
    return {
        .window = loadWindowOptions(file),
        .attribute = {colourOf(readNumber(file, "CORLETRA", "15", 7)), colourOf(readNumber(file, "CORFUNDO", "0", 0))},
        .colourMap = parseColourMap(file.readDirect("VIDEO", "TABCORES")),
        .coloursFixed = yesIfS(file.readDirect("VIDEO", "CORESFIXAS")),
        .brailleMode = brailleModeOf(firstCode(file.readDirect("BRAILLE", "MODO")) & 3)};
}

} // namespace quelmar::runtime
