#pragma once

#include "platform/window.h"
#include "runtime/console/braille.h"
#include "runtime/console/screen.h"
#include "runtime/settings_file.h"

#include <array>

namespace quelmar::runtime {

/// The sections [VIDEO] and [BRAILLE].
struct ConsoleSettings {
    platform::WindowOptions window;
    Attribute attribute;
    std::array<int, 16> colourMap{}; ///< the palette entry that shows each colour
    bool coloursFixed = false;
    BrailleMode brailleMode = BrailleMode::Off;

    platform::Rgb paletteColour(Colour colour) const;
};

ConsoleSettings loadConsoleSettings(const SettingsFile& file);

} // namespace quelmar::runtime
