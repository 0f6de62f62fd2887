#pragma once

#include "platform/linux/cell_font.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct _XDisplay;

namespace quelmar::test {

/// Reads the text of the program's window from its pixels, by comparing each cell with the default font's characters.
class ScreenReader {
public:
    explicit ScreenReader(const std::string& display);

    /// In Latin-1, each row without its final blanks and ended by a line feed. Empty when there is no such window.
    std::string read(unsigned long window);

    std::string readCaption(unsigned long window);

private:
    using Pixels = std::vector<unsigned long>;

    char recognise(const Pixels& cell);

    std::unique_ptr<_XDisplay, int (*)(_XDisplay*)> display_;
    std::unique_ptr<platform::CellFont> font_;
    std::map<Pixels, char> known_;
};

} // namespace quelmar::test
