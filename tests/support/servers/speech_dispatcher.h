#pragma once

#include "platform/handle.h"
#include "tests/support/child_process.h"
#include "tests/support/private_home.h"

#include <optional>
#include <string>

namespace quelmar::test {

/// A real speech-dispatcher of the test's own, with an English and a Brazilian voice that write down what they are
/// given. A text that holds the word "longa" lasts until it is silenced or this object ends.
class PrivateSpeechDispatcher {
public:
    PrivateSpeechDispatcher();
    PrivateSpeechDispatcher(const PrivateSpeechDispatcher&) = delete;
    ~PrivateSpeechDispatcher();

    /// For SPEECHD_ADDRESS.
    std::string address() const { return "unix_socket:" + (folder_.path() / "socket").string(); }

    /// A line for each text: the voice, a colon and the text in UTF-8.
    std::string spoken() const;

    /// A line for each text: the speed that it was given, from -100 to 100.
    std::string rates() const;

    ChildProcess& process() { return *process_; }

private:
    TemporaryFolder folder_;
    platform::Handle hold_;
    std::optional<ChildProcess> process_;
};

} // namespace quelmar::test
