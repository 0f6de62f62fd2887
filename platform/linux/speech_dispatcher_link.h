#pragma once

#include <libspeechd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quelmar::platform {

/// A libspeechd connection whose calls can't hang. The library waits for the server's replies without a limit, so each
/// call runs on a thread of its own, which is abandoned when it takes too long. Use it from one thread at a time.
class SpeechDispatcherLink {
public:
    /// Called on the library's thread when a message begins, ends or is cancelled.
    using Listener = std::function<void(int message, SPDNotificationType)>;

    explicit SpeechDispatcherLink(Listener listener);
    SpeechDispatcherLink(const SpeechDispatcherLink&) = delete;
    ~SpeechDispatcherLink();

    bool open();

    /// The request's result; nothing when that is negative or doesn't come. The request may outlive the call, so it
    /// must own what it uses.
    std::optional<int> call(std::function<int(SPDConnection*)> request,
                            std::chrono::seconds patience = std::chrono::seconds(2));

private:
    struct Session;

    std::shared_ptr<Session> session_;
    bool isStuck_ = false;
};

} // namespace quelmar::platform
