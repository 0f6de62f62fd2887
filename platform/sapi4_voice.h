#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quelmar::platform {

/// The desktop's speech service, in the shape of a SAPI 4 engine. Texts are Latin-1 and are never read as markup.
class Sapi4Voice {
public:
    enum class Notification { TextDataStarted, TextDataDone, AudioStart, AudioStop };

    virtual ~Sapi4Voice() = default;

    /// Chooses one of the service's voices by its place, from 0. Brazilian Portuguese voices come first.
    virtual bool selectMode(std::size_t index) = 0;

    virtual void setSpeed(int wordsPerMinute) = 0;
    virtual void setPitch(int hertz) = 0;

    /// Queues the text, announces `TextDataStarted`, and returns at once.
    virtual void textData(std::string_view text) = 0;

    /// Drops all that is queued or sounding. Nothing more is announced of those texts.
    virtual void audioReset() = 0;

    /// The oldest one not yet taken. Each wakes `Desktop::wait`.
    virtual std::optional<Notification> nextNotification() = 0;

    /// The service has gone or stopped answering, which also wakes `Desktop::wait`. It won't speak again.
    virtual bool hasDied() const = 0;
};

} // namespace quelmar::platform
