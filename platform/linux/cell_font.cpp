/*
 * Finds a fixed-pitch font through fontconfig and turns characters into coverage maps of one
 * cell's size. The constructor opens a face at a large size, measures it, and sets separate
 * horizontal and vertical resolutions so that it fills the cell. Afterwards `coverage` renders a
 * character at its first request and answers from a cache from then on.
 */
#include "platform/linux/cell_font.h"

#include "text/latin1.h"
#include "text/utf8.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quelmar::platform {
namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

struct FontFile {
    std::string path;
    int index = 0;
};

FontFile matchFont(const std::string& family, int weight) {
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> fonts(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    const Pattern wanted(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family.c_str(), FC_FAMILY, FcTypeString,
                                        "monospace", FC_SPACING, FcTypeInteger, FC_MONO, FC_SCALABLE, FcTypeBool,
                                        FcTrue, FC_WEIGHT, FcTypeInteger, FcWeightFromOpenType(weight), nullptr),
                         FcPatternDestroy);
    FcConfigSubstitute(fonts.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult outcome{};
    const Pattern found(FcFontMatch(fonts.get(), wanted.get(), &outcome), FcPatternDestroy);

    FontFile file;
    FcChar8* path = nullptr;
    // The string belongs to `found`, so it is copied before the pattern is freed. Without a match
    // the path stays empty, and opening the font fails.
    if (found && FcPatternGetString(found.get(), FC_FILE, 0, &path) == FcResultMatch) {
        file.path = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(found.get(), FC_INDEX, 0, &file.index);
    }
    return file;
}

int advanceOf(TTF_Font* font, char character) {
    int advance = 0;
    TTF_GlyphMetrics(font, character, nullptr, nullptr, nullptr, nullptr, &advance);
    return advance;
}

} // namespace

CellFont::CellFont(const FontRequest& request)
    : cellWidth_(std::clamp(request.width, 4, 64)), cellHeight_(std::clamp(request.height, 6, 128)) {
    constexpr int measuringSize = 720;
    constexpr int points = 9; // A pixel of its height is then 8 dots per inch.

    // An installed face is matched by its name even when it is proportional.
    for (const auto& family : {text::convertLatin1ToUtf8(request.face), std::string("monospace")}) {
        const auto file = matchFont(family, std::clamp(request.weight, 100, 1000));
        font_.reset(TTF_OpenFontIndex(file.path.c_str(), measuringSize, file.index));
        // A narrow and a wide letter that advance alike show a fixed pitch. Otherwise monospace is
        // tried, and its face is kept whatever its pitch.
        if (font_ && advanceOf(font_.get(), 'i') == advanceOf(font_.get(), 'M'))
            break;
    }
    if (!font_ || advanceOf(font_.get(), 'M') <= 0)
        throw std::runtime_error("não há nenhuma fonte instalada");

    // An M that measures 432 needs 72 * 720 * 9 / (9 * 432) = 120 dots per inch for a cell 9 wide:
    // 9 points are then 15 pixels, and the M takes 9 of them.
    const auto resolution = [](int wanted, int measured) { return 72 * measuringSize * wanted / (points * measured); };
    TTF_SetFontSizeDPI(font_.get(), points, resolution(cellWidth_, advanceOf(font_.get(), 'M')),
                       resolution(cellHeight_, TTF_FontHeight(font_.get())));
    TTF_SetFontHinting(font_.get(), TTF_HINTING_LIGHT);
}

const std::vector<std::uint8_t>& CellFont::coverage(char character) {
    // Empty means not rendered yet. A cell is at least 4 by 6, so a rendered one is never empty,
    // and a failed rendering is kept as a blank cell.
    auto& coverage = coverages_[text::codeOf(character)];
    if (!coverage.empty())
        return coverage;

    coverage.resize(cellWidth_ * cellHeight_);
    const auto utf8 = text::convertLatin1ToUtf8({&character, 1});
    // A shaded glyph's pixels are its coverage.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> glyph(
        TTF_RenderUTF8_Shaded(font_.get(), utf8.c_str(), {255, 255, 255, 255}, {0, 0, 0, 255}), SDL_FreeSurface);
    // The surface's pitch can exceed its width, so rows are copied singly. A larger glyph is
    // cropped at the right and bottom; a smaller one leaves zeros there.
    for (int y = 0; glyph && y < std::min(glyph->h, cellHeight_); ++y)
        std::copy_n(static_cast<const std::uint8_t*>(glyph->pixels) + y * glyph->pitch, std::min(glyph->w, cellWidth_),
                    &coverage[y * cellWidth_]);
    return coverage;
}

} // namespace quelmar::platform
