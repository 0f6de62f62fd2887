#include "platform/linux/glib_pointers.h"
#include "platform/secret_store.h"
#include "text/utf8.h"

#include <algorithm>
#include <functional>
#include <future>
#include <libsecret/secret.h>

namespace quelmar::platform {
namespace {

using Clock = std::chrono::steady_clock;
using ValuePointer = std::unique_ptr<SecretValue, ReleasedBy<secret_value_unref>>;
using TablePointer = std::unique_ptr<GHashTable, ReleasedBy<g_hash_table_unref>>;

constexpr std::chrono::seconds restAfterSilence{10};

/// Without an address, GLib would launch a session bus of its own, in which nobody's keyring is open.
bool hasSessionBus() {
    const char* const address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* const runtimeFolder = g_getenv("XDG_RUNTIME_DIR");
    if (address != nullptr)
        return *address != '\0';
    return runtimeFolder != nullptr && g_file_test((std::string(runtimeFolder) + "/bus").c_str(), G_FILE_TEST_EXISTS);
}

/// One exchange with the service about one secret. No step of it makes the service show a prompt.
class Exchange {
public:
    Exchange(std::string_view name, GCancellable* cancel)
        : name_(text::convertLatin1ToUtf8(name)), cancel_(cancel),
          attributes_(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free)) {
        g_hash_table_insert(attributes_.get(), g_strdup("application"), g_strdup("quelmar"));
        g_hash_table_insert(attributes_.get(), g_strdup("name"), g_strdup(name_.c_str()));

        bus_.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, cancel_, nullptr));
        if (!bus_)
            return;
        g_dbus_connection_set_exit_on_close(bus_.get(), FALSE);
        service_.reset(
            secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, cancel_, nullptr));
    }

    std::optional<std::string> find() const {
        for (const auto& item : search(SECRET_SEARCH_LOAD_SECRETS).valueOr({}))
            if (const ValuePointer value{secret_item_get_secret(item.get())}) {
                gsize length = 0;
                const char* const bytes = secret_value_get(value.get(), &length);
                return std::string(bytes, length);
            }
        return std::nullopt;
    }

    bool store(std::string_view secret) const {
        if (!service_)
            return false;
        const ObjectPointer<SecretCollection> keyring(secret_collection_for_alias_sync(
            service_.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancel_, nullptr));
        if (!keyring || secret_collection_get_locked(keyring.get()))
            return false;
        const ValuePointer value(secret_value_new(secret.data(), std::ssize(secret), "application/octet-stream"));
        const ObjectPointer<SecretItem> item(secret_item_create_sync(keyring.get(), nullptr, attributes_.get(),
                                                                     ("Quelmar: " + name_).c_str(), value.get(),
                                                                     SECRET_ITEM_CREATE_REPLACE, cancel_, nullptr));
        return item != nullptr;
    }

    bool remove() const {
        if (!service_)
            return !g_cancellable_is_cancelled(cancel_);
        const auto items = search(SECRET_SEARCH_NONE);
        return items && std::ranges::all_of(*items, [this](const auto& item) {
                   return !secret_item_get_locked(item.get()) && secret_item_delete_sync(item.get(), cancel_, nullptr);
               });
    }

private:
    Result<std::vector<ObjectPointer<SecretItem>>> search(SecretSearchFlags flags) const {
        if (!service_)
            return Error::NotFound;
        GError* error = nullptr;
        auto items = takeObjects<SecretItem>(
            secret_service_search_sync(service_.get(), nullptr, attributes_.get(),
                                       static_cast<SecretSearchFlags>(flags | SECRET_SEARCH_ALL), cancel_, &error));
        if (error == nullptr)
            return items;
        g_error_free(error);
        return Error::ReadFailed;
    }

    std::string name_;
    GCancellable* cancel_;
    TablePointer attributes_;
    ObjectPointer<GDBusConnection> bus_;
    ObjectPointer<SecretService> service_;
};

class DesktopKeyring : public SecretStore {
public:
    explicit DesktopKeyring(SecretServicePatience patience) : patience_(patience) {}

    std::optional<std::string> find(std::string_view name) override {
        std::optional<std::string> secret;
        ask(name, patience_.reading, [&](const Exchange& exchange) { secret = exchange.find(); });
        return secret;
    }

    Result<> store(std::string_view name, std::string_view secret) override {
        bool isStored = false;
        ask(name, patience_.writing, [&](const Exchange& exchange) { isStored = exchange.store(secret); });
        return isStored ? Result<>() : Error::WriteFailed;
    }

    Result<> remove(std::string_view name) override {
        bool isGone = !hasSessionBus();
        ask(name, patience_.writing, [&](const Exchange& exchange) { isGone = exchange.remove(); });
        return isGone ? Result<>() : Error::WriteFailed;
    }

private:
    /// libsecret's calls wait 25 seconds for an answer, so they run on a thread and this one cancels them.
    void ask(std::string_view name, std::chrono::milliseconds patience,
             const std::function<void(const Exchange&)>& request) {
        if (!hasSessionBus() || Clock::now() < restingUntil_)
            return;
        const ObjectPointer<GCancellable> cancel(g_cancellable_new());
        auto answer = std::async(std::launch::async, [&] { request(Exchange(name, cancel.get())); });
        if (answer.wait_for(patience) == std::future_status::timeout) {
            g_cancellable_cancel(cancel.get());
            restingUntil_ = Clock::now() + restAfterSilence;
        }
        answer.get();
    }

    SecretServicePatience patience_;
    Clock::time_point restingUntil_;
};

} // namespace

std::unique_ptr<SecretStore> openSecretService(SecretServicePatience patience) {
    return std::make_unique<DesktopKeyring>(patience);
}

} // namespace quelmar::platform
