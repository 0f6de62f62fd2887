#pragma once

#include "platform/window.h"

#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quelmar::platform {

/// The installed fixed-pitch font nearest to a request, stretched to fill cells of the size asked for.
class CellFont {
public:
    /// Throws `std::runtime_error` when the machine has no font at all.
    explicit CellFont(const FontRequest& request);

    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }
    int ascent() const { return TTF_FontAscent(font_.get()); }

    /// How much of each pixel of a cell the character covers, from 0 to 255, row after row.
    const std::vector<std::uint8_t>& coverage(char character);

private:
    int cellWidth_;
    int cellHeight_;
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font_{nullptr, TTF_CloseFont};
    std::array<std::vector<std::uint8_t>, 256> coverages_;
};

} // namespace quelmar::platform
