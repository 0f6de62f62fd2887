#pragma once

#include "tests/support/child_process.h"
#include "tests/support/private_home.h"

#include <optional>
#include <string>

namespace quelmar::test {

/// A real speech-dispatcher of the test's own, with an English and a Brazilian voice that write down what they are
/// given. A text that holds the word "longa" takes them a minute.
class PrivateSpeechDispatcher {
public:
    PrivateSpeechDispatcher();

    /// For SPEECHD_ADDRESS.
    std::string address() const { return "unix_socket:" + (folder_.path() / "socket").string(); }

    /// A line for each text: the voice, a colon and the text in UTF-8.
    std::string spoken() const;

    ChildProcess& process() { return *process_; }

private:
    TemporaryFolder folder_;
    std::optional<ChildProcess> process_;
};

} // namespace quelmar::test
