/*
 * Closes a descriptor, forgetting its number first so that a second close does nothing, and polls
 * one for readiness.
 */
#include "platform/handle.h"

#include <poll.h>
#include <unistd.h>

namespace quelmar::platform {

bool Handle::close() {
    return number_ < 0 || ::close(std::exchange(number_, -1)) == 0;
}

bool isReady(Readiness readiness, int withinMs) {
    pollfd watched{.fd = readiness.handle,
                   .events = readiness.to == Readiness::To::Read ? short{POLLIN} : short{POLLOUT}};
    // An error or a hang-up also counts as ready.
    return poll(&watched, 1, withinMs) > 0;
}

} // namespace quelmar::platform
