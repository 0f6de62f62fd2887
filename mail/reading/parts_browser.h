#pragma once

#include "mail/reading/reading.h"

namespace quelmar::mail {

enum class Changes { None, ToBeSaved };

/// The talking list of a letter's leaves. Deleting one only marks it `removed`. There are changes to be saved when
/// some were deleted but not all, or when the user left by Ctrl+F.
Changes browseParts(Reading& reading);

} // namespace quelmar::mail
