/*
 * Tells whether there is a network and turns host names into numeric addresses. A name that is
 * already numeric is answered directly; another goes to a detached thread, which hands over its
 * result through a promise and then signals an eventfd, the handle that the caller's wait function
 * is given.
 */
#include "platform/network.h"

#include "platform/linux/address_list.h"

#include <algorithm>
#include <climits>
#include <future>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace quelmar::platform {
namespace {

std::vector<std::string> numericTexts(const AddressList& addresses) {
    std::vector<std::string> texts;
    for (const addrinfo* address = addresses.get(); address; address = address->ai_next) {
        char text[NI_MAXHOST];
        // A list may hold an address more than once, for instance for several socket types. The
        // first one keeps its place, so the order stays.
        if (getnameinfo(address->ai_addr, address->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0 &&
            std::ranges::count(texts, text) == 0)
            texts.emplace_back(text);
    }
    return texts;
}

} // namespace

bool isNetworkAvailable() {
    return Handle(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) ||
           Handle(socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

bool hasOutwardAddress() {
    ifaddrs* found = nullptr;
    // A list that can't be had counts as yes; no is said only after looking through the
    // interfaces.
    if (getifaddrs(&found) != 0)
        return true;
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> interfaces(found, freeifaddrs);
    for (const auto* each = found; each; each = each->ifa_next) {
        // An interface without an address is listed with a null one.
        const bool isInternet =
            each->ifa_addr && (each->ifa_addr->sa_family == AF_INET || each->ifa_addr->sa_family == AF_INET6);
        if (isInternet && (each->ifa_flags & IFF_UP) != 0 && (each->ifa_flags & IFF_LOOPBACK) == 0)
            return true;
    }
    return false;
}

std::string localHostName() {
    // The extra zero at the end stays untouched, so a name that fills the limit is still
    // terminated.
    char name[HOST_NAME_MAX + 1]{};
    return gethostname(name, HOST_NAME_MAX) == 0 && name[0] != '\0' ? name : "localhost";
}

NetworkResult<std::vector<std::string>> lookUpHost(std::string_view name, const Waiter& wait) {
    if (const auto numeric = findAddresses(std::string(name), 0, AI_NUMERICHOST))
        return numericTexts(numeric);

    // The resolver can't be interrupted, so it gets a thread, which is left to finish alone when the caller gives up.
    const auto finished = std::make_shared<Handle>(eventfd(0, EFD_CLOEXEC));
    if (!*finished)
        return NetworkError::NoSocket;
    std::promise<std::vector<std::string>> promise;
    auto answer = promise.get_future();
    // The thread owns a share of the eventfd and a copy of the name, because it may outlive this
    // call. It sets the value before it signals, so the result is there once the handle is ready.
    std::thread([finished, promise = std::move(promise), host = std::string(name)]() mutable {
        promise.set_value(numericTexts(findAddresses(host, 0, 0)));
        eventfd_write(finished->number(), 1);
    }).detach();

    const Readiness answered{finished->number(), Readiness::To::Read};
    // A wait may succeed without an answer having come, so the handle itself decides when the loop
    // ends.
    do {
        if (const auto waited = wait(answered); !waited)
            return waited.error();
    } while (!isReady(answered));

    auto addresses = answer.get();
    if (addresses.empty())
        return NetworkError::UnknownHost;
    return addresses;
}

} // namespace quelmar::platform
