#pragma once

#include "text/strings.h"

namespace quelmar::platform {

/// Voices are listed by this: Brazilian Portuguese, other Portuguese, then the rest.
inline int rankOfLanguage(std::string_view tag) {
    if (text::equalsIgnoringCase(tag, "pt-br"))
        return 0;
    return text::startsWithIgnoringCase(tag, "pt") ? 1 : 2;
}

} // namespace quelmar::platform
