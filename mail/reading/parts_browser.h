#pragma once

#include "mail/reading/reading.h"

namespace quelmar::mail {

enum class Changes { None, ToBeSaved };

struct BrowsedParts {
    Changes changes;
    Shown shown; ///< `Yes` when a program has had some part, else `Failed` when a try to show or save one failed
};

/// The talking list of a letter's leaves. Deleting one only marks it `removed`. There are changes to be saved when
/// some were deleted but not all, or when the user left by Ctrl+F.
BrowsedParts browseParts(Reading& reading);

} // namespace quelmar::mail
