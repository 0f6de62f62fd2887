#pragma once

#include "runtime/console/key.h"

#include <string>

namespace quelmar::runtime {

/// The little that widgets remember from one use to the next.
struct WidgetMemory {
    /// What screen review last searched for.
    std::string reviewSearchText;

    /// The key that ended the last entry of a file name, in the editor or in the list.
    Key lastChooserKey;

    /// F4 answers "on" and "off" in turn in the mute editor too, though nothing is echoed there.
    bool muteEchoSaidOn = false;
};

} // namespace quelmar::runtime
