/*
 * Keeps the value a variable had before changing it and puts that value back at the end; one that
 * was unset before is removed again, not left empty.
 */
#include "tests/support/scoped_variable.h"

#include <cstdlib>

namespace quelmar::test {
namespace {

void assign(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

} // namespace

ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* previous = std::getenv(name))
        previous_ = previous;
    assign(name, value);
}

ScopedVariable::~ScopedVariable() {
    assign(name_, previous_);
}

} // namespace quelmar::test
