/*
 * Runs each request to Speech Dispatcher on a thread of its own, so that a server that doesn't
 * answer holds the caller up for a limited time only. Link and threads share the Session that
 * holds the connection. Once a request has timed out, the link refuses all later ones.
 * Notifications go to a single listener for the whole program, so a new link takes over from an
 * earlier one.
 */
#include "platform/linux/speech_dispatcher_link.h"

#include <csignal>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

namespace quelmar::platform {
namespace {

using namespace std::chrono_literals;

/// The library's callbacks carry no pointer of ours, so the listener has to be found here.
struct Switchboard {
    std::mutex mutex;
    SpeechDispatcherLink::Listener listener;
};

Switchboard& switchboard() {
    static Switchboard instance;
    return instance;
}

void setListener(SpeechDispatcherLink::Listener listener) {
    const std::lock_guard lock(switchboard().mutex);
    switchboard().listener = std::move(listener);
}

void tellListener(std::size_t message, std::size_t /*client*/, SPDNotificationType type) {
    // The lock is held during the call, so once setListener() has returned, the old listener is no
    // longer running. A listener must not itself create or destroy a link, which would wait for
    // this lock.
    const std::lock_guard lock(switchboard().mutex);
    if (switchboard().listener)
        switchboard().listener(static_cast<int>(message), type);
}

/// Writing to a server that has gone would otherwise end the program.
void blockBrokenPipeSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    // The mask belongs to the calling thread, and threads started from it inherit it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

SPDConnection* connectToServer() {
    char* error = nullptr;
    // Notifications are delivered in threaded mode only.
    auto* connection = spd_open2("quelmar", "main", nullptr, SPD_MODE_THREADED, nullptr, /*autospawn=*/1, &error);
    std::free(error);
    if (connection)
        connection->callback_begin = connection->callback_end = connection->callback_cancel = tellListener;
    return connection;
}

} // namespace

struct SpeechDispatcherLink::Session {
    SPDConnection* connection = nullptr;
};

SpeechDispatcherLink::SpeechDispatcherLink(Listener listener) : session_(std::make_shared<Session>()) {
    setListener(std::move(listener));
}

SpeechDispatcherLink::~SpeechDispatcherLink() {
    // Comes first, so that nothing reaches the listener while the connection closes.
    setListener(nullptr);
    call([](SPDConnection* connection) {
        if (connection)
            spd_close(connection);
        return 0;
    });
}

bool SpeechDispatcherLink::open() {
    const auto connect = [session = session_](SPDConnection*) {
        // Stored before the notifications are turned on, so the destructor closes it even if that
        // fails.
        session->connection = connectToServer();
        for (const auto type : {SPD_BEGIN, SPD_END, SPD_CANCEL})
            if (!session->connection || spd_set_notification_on(session->connection, type) != 0)
                return -1;
        return 0;
    };
    // The server may have to be started first.
    return call(connect, 8s).has_value();
}

std::optional<int> SpeechDispatcherLink::call(std::function<int(SPDConnection*)> request,
                                              std::chrono::seconds patience) {
    if (isStuck_)
        return std::nullopt;
    // The task owns a share of the session, because its detached thread may outlive the link.
    std::packaged_task task([session = session_, request = std::move(request)] {
        blockBrokenPipeSignal();
        return request(session->connection);
    });
    auto result = task.get_future();
    std::thread(std::move(task)).detach();
    // A late thread may still be using the connection, so no other request may touch it
    // afterwards.
    isStuck_ = result.wait_for(patience) != std::future_status::ready;
    const int value = isStuck_ ? -1 : result.get();
    // A negative answer from the library and a timeout look the same to the caller.
    return value < 0 ? std::nullopt : std::optional(value);
}

} // namespace quelmar::platform
