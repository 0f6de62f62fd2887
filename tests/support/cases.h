#pragma once

#include "text/latin1.h"

#include <string>
#include <utility>
#include <vector>

namespace quelmar {

/// A table of inputs, each with what it should give.
template <typename Input, typename Expected>
using CasesOf = std::vector<std::pair<Input, Expected>>;

using Cases = CasesOf<std::string_view, std::string_view>;

} // namespace quelmar
