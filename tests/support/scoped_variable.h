#pragma once

#include <optional>
#include <string>

namespace quelmar::test {

/// Sets an environment variable, or removes it, for as long as it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value);
    ScopedVariable(const ScopedVariable&) = delete;
    ~ScopedVariable();

private:
    const char* name_;
    std::optional<std::string> previous_;
};

} // namespace quelmar::test
