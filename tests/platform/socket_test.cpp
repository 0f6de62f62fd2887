/*
 * Tries host lookup, the outward address check and plain and TLS sockets against peers on this
 * machine. Operations that may block call a waiter, which either lets them go on or returns an
 * error that ends them and becomes their result. Scripted peers play the other end.
 */
#include "platform/network.h"
#include "platform/socket.h"
#include "tests/support/servers/scripted_peer.h"

#include <gmock/gmock.h>

#include <cstring>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quelmar::platform {
namespace {

using test::Certificate;
using test::PeerLink;
using test::ScriptedPeer;

NetworkResult<> waitPatiently(Readiness readiness) {
    // Waits at most a minute at a time, so a hang ends as an error.
    if (!isReady(readiness, 60'000))
        return NetworkError::NoAnswer;
    return {};
}

TEST(LookUpHost, TakesNamesAndAddressesAndCanBeGivenUp) {
    EXPECT_THAT(*lookUpHost("localhost", waitPatiently), testing::Contains("127.0.0.1"));
    EXPECT_THAT(*lookUpHost("::1", waitPatiently), testing::ElementsAre("::1"));
    EXPECT_TRUE(lookUpHost("1 is no name", waitPatiently).failedWith(NetworkError::UnknownHost));
    EXPECT_TRUE(lookUpHost("localhost", [](Readiness) {
                    return NetworkResult<>(NetworkError::Cancelled);
                }).failedWith(NetworkError::Cancelled));
}

/// In a network of its own, this machine has only a loopback interface.
int checkOutwardAddressWithOnlyLoopback() {
    // The result becomes the child's exit status: 0 when no outward address was seen, 1 when one
    // was, 2 when no namespace could be made and 3 when the loopback could not be brought up.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return 2;
    // A new namespace starts with its loopback down, so the question is asked in both states.
    const bool hadOneWithLoopbackDown = hasOutwardAddress();
    const Handle control(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    loopback.ifr_flags = IFF_UP;
    if (!control || ioctl(control.number(), SIOCSIFFLAGS, &loopback) != 0)
        return 3;
    return hadOneWithLoopbackDown || hasOutwardAddress() ? 1 : 0;
}

TEST(Network, OnlyALoopbackAddressIsNoOutwardAddress) {
    const pid_t child = fork(); // Each test runs in a process of its own, so no other thread can hold a lock.
    // The change of network stays in the child, and _exit ends it without running the test
    // program's exit handlers a second time.
    if (child == 0)
        _exit(checkOutwardAddressWithOnlyLoopback());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "no network namespace may be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Socket, AClosedOrImpossiblePortIsUnreachable) {
    const test::Port closed;
    const ScriptedPeer peer([](PeerLink&) {});
    // Cut to 16 bits, the last number would be the port on which the peer does listen, so the
    // range must be checked before the conversion.
    for (const int port : {closed.number(), 0, -1, peer.port() + 65536})
        EXPECT_TRUE(Socket::connect("127.0.0.1", port, waitPatiently).failedWith(NetworkError::Unreachable)) << port;
}

TEST(Socket, TlsNeedsATrustedCurrentCertificateForTheName) {
    const Certificate good;
    const Certificate stranger;
    const Certificate expired("DNS:localhost", Certificate::Validity::Expired);
    const Certificate forAnother("DNS:pop.example.com");
    // The expired certificate and the one for another name are trusted themselves, so only the
    // date or the name can be the reason to refuse them. An empty host name must not switch the
    // name check off, and ".example.com" must not pass for pop.example.com.
    const struct {
        const Certificate& shown;
        const Certificate& trusted;
        const char* hostName;
        bool accepted;
    } cases[] = {
        {good, good, "localhost", true},
        {good, good, "127.0.0.1", true},
        {stranger, good, "localhost", false},
        {expired, expired, "localhost", false},
        {forAnother, forAnother, "localhost", false},
        {forAnother, forAnother, "127.0.0.1", false},
        {forAnother, forAnother, "", false},
        {forAnother, forAnother, ".example.com", false},
    };
    for (const auto& each : cases) {
        std::optional<std::string> heard;
        const ScriptedPeer peer([&](PeerLink& link) {
            link.startTls(each.shown);
            heard = link.readLine();
        });
        {
            const auto trust = each.trusted.trust();
            TrustStore roots;
            auto socket = Socket::connect("127.0.0.1", peer.port(), waitPatiently);
            EXPECT_EQ(bool(socket->startTls(roots, each.hostName)), each.accepted) << &each - cases;
            // After a refused handshake nothing may be sent, least of all as plain text.
            EXPECT_EQ(bool(socket->send("secret\r\n")), each.accepted);
            char byte[1];
            std::ignore = socket->receive(byte); // Stays until the peer has read.
        }
        // The peer's script sets heard, so it must be done before heard is read. By now the
        // client's socket is closed, which ends a read that still waits for a line.
        peer.waitUntilIdle();
        EXPECT_EQ(heard.has_value(), each.accepted) << &each - cases;
    }
}

TEST(Socket, APeerThatHangsUpRaisesNoSignal) {
    const Certificate certificate;
    const auto trust = certificate.trust();
    for (const bool secure : {false, true}) {
        const ScriptedPeer peer([&](PeerLink& link) {
            if (secure)
                link.startTls(certificate);
        });
        TrustStore roots;
        auto socket = Socket::connect("127.0.0.1", peer.port(), waitPatiently);
        ASSERT_TRUE(!secure || socket->startTls(roots, "localhost"));
        // The first sends may succeed, as the system takes the bytes before it learns that the
        // peer is gone. A SIGPIPE would end the test program here.
        while (socket->send("more")) {
        }
        EXPECT_TRUE(socket->send("and more").failedWith(NetworkError::Lost));
    }
}

TEST(Socket, TheWaiterCanGiveUpAHandshakeAReadAndABlockedSendWithItsReason) {
    using Operation = std::function<NetworkError(Socket&)>;
    TrustStore roots;
    std::string bytes(1 << 20, 'x');
    const Operation operations[] = {
        [&](Socket& socket) { return socket.startTls(roots, "localhost").error(); },
        [&](Socket& socket) { return socket.receive(bytes).error(); },
        [&](Socket& socket) {
            NetworkResult<> sent;
            // Nobody reads at the other end, so the buffers fill up until a send has to wait.
            while ((sent = socket.send(bytes))) {
            }
            return sent.error();
        },
    };
    for (const auto& operation : operations) {
        const test::Port deaf;
        // The system completes connections to a listening port by itself. As nothing accepts them,
        // the client connects but never gets an answer.
        listen(deaf.socket().number(), 1);
        bool patient = true;
        auto socket = Socket::connect("127.0.0.1", deaf.number(),
                                      [&](Readiness) { return patient ? NetworkResult<>() : NetworkError::NoAnswer; });
        // The connection needed a willing waiter; from here on each wait fails, and the operation
        // must hand on that very error.
        patient = false;
        EXPECT_EQ(operation(*socket), NetworkError::NoAnswer);
    }
}

} // namespace
} // namespace quelmar::platform
