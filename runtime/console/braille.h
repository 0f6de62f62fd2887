#pragma once

#include "platform/events.h"

#include <optional>

namespace quelmar::runtime {

enum class BrailleMode {
    Off,
    Chords,
    ChordsWithSigns, ///< the capital sign and the number sign change the characters after them
};

/// The mode of a setting or of the next step in the cycle: anything above 2 is 1.
constexpr BrailleMode brailleModeOf(int number) {
    return number > 2 ? BrailleMode::Chords : static_cast<BrailleMode>(number);
}

/// Makes characters of chords played on F, D, S (dots 1 to 3), J, K, L (dots 4 to 6) and the space bar.
class BrailleChords {
public:
    /// False when the key is not one of the seven, or Ctrl or Alt is held: then it gives a command, not a dot.
    bool keyDown(const platform::KeyDown& press);

    /// The character, when this release ends a chord that makes one.
    std::optional<char> brailleKeyUp(const platform::KeyUp& release, BrailleMode mode);

private:
    struct Signs {
        bool isCapitalPending = false;
        bool areCapitalsLocked = false;
        bool isNumber = false;
    };

    std::optional<char> applyBrailleSigns(char character);

    unsigned chord_ = 0;
    unsigned held_ = 0;
    unsigned commandKeysDown_ = 0; ///< letters and the space bar pressed with Ctrl or Alt
    Signs signs_;
};

} // namespace quelmar::runtime
