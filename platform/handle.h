#pragma once

#include <utility>

namespace quelmar::platform {

/// Owns something that the system has opened: a file, a socket, a process.
class Handle {
public:
    Handle() = default;
    explicit Handle(int number) : number_(number) {}
    Handle(Handle&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Handle() { close(); }

    explicit operator bool() const { return number_ >= 0; }
    int number() const { return number_; }

    /// False when the system reports that something written was lost.
    bool close();

private:
    int number_ = -1;
};

/// A state of a handle that can be waited for, together with the window's events.
struct Readiness {
    enum class To { Read, Write };

    int handle = -1;
    To to = To::Read;
};

/// Whether the state holds, or comes to hold within the given time. A handle that has failed counts as ready.
bool isReady(Readiness readiness, int withinMs = 0);

} // namespace quelmar::platform
