#pragma once

#include <functional>
#include <string_view>

namespace quelmar::mail {

/// Takes a decoder's output piece by piece, so that a large attachment is never held whole.
using ByteSink = std::function<void(std::string_view bytes)>;

} // namespace quelmar::mail
