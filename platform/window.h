#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelmar::platform {

constexpr int screenColumns = 80;
constexpr int screenRows = 25;

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

/// What the window shows: a grid of Latin-1 characters, row after row.
struct Picture {
    struct Cell {
        char character = ' ';
        Rgb text;
        Rgb background;
        bool hasCaret = false;

        bool operator==(const Cell&) const = default;
    };

    std::array<Cell, screenColumns * screenRows> cells;
};

/// A fixed-pitch font. The sizes are those of a cell, in pixels.
struct FontRequest {
    std::string face;
    int width = 8;
    int height = 16;
    int weight = 400;
};

struct WindowOptions {
    FontRequest font;
    bool isMaximised = false;
    int magnifierZoom = 2; ///< while the right mouse button is held
};

/// The program's one window. All texts are Latin-1.
class Window {
public:
    virtual ~Window() = default;

    virtual void present(const Picture& picture) = 0;
    virtual void setCaption(std::string_view caption) = 0;

    virtual bool hasFocus() const = 0;

    /// A window manager runs, so the focus comes back by itself when another program's window closes.
    virtual bool isManaged() const = 0;
    virtual void takeFocus() = 0;

    virtual void setClipboardText(std::string_view text) = 0;
    virtual std::string clipboardText() = 0;

    /// Returns when the user has dismissed it.
    virtual void showMessageBox(std::string_view text) = 0;
};

} // namespace quelmar::platform
