#pragma once

#include "runtime/runtime.h"
#include "tests/support/cases.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/private_home.h"

#include <gmock/gmock.h>

#include <optional>

namespace quelmar::test {

/// The real runtime on a fake desktop, in a private home with the default settings. A script that is not used up
/// fails the test.
class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture();
    void TearDown() override;

    /// Changes ORBELO.INI. What is read at the start must be set before `runtime` is first called.
    void set(std::string_view section, std::string_view key, std::string_view value);
    std::string setting(std::string_view section, std::string_view key) const;

    /// Started, with its speech, at the first call.
    runtime::Runtime& runtime();
    runtime::Console& console() { return runtime().console; }
    runtime::Speech& speech() { return runtime().speech; }

    /// A row of the screen as it is now, from 1, without the blanks at its end.
    std::string row(int number);

    /// All the rows, each ended by a line feed.
    std::string screenText();

    PrivateHome home;
    FakeDesktop desktop;

private:
    std::optional<runtime::Runtime> runtime_;
};

} // namespace quelmar::test
