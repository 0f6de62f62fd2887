/*
 * Keeps secrets in the desktop's keyring through libsecret, where attributes for the application,
 * the name and the labels identify them. Each request builds a new Exchange on a thread of its
 * own, which connects to the session bus and then to the service. The caller waits for a limited
 * time and then cancels the exchange. After such a timeout, further requests are skipped for a
 * while, so that a silent service doesn't delay each one anew.
 */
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

// Counted from the moment a request was cancelled.
constexpr std::chrono::seconds restAfterSilence{10};

/// Without an address, GLib would launch a session bus of its own, in which nobody's keyring is open.
bool hasSessionBus() {
    const char* const address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* const runtimeFolder = g_getenv("XDG_RUNTIME_DIR");
    // An address that is set decides alone, even if it is empty; the socket in the runtime folder
    // counts only when there is none.
    if (address != nullptr)
        return *address != '\0';
    return runtimeFolder != nullptr && g_file_test((std::string(runtimeFolder) + "/bus").c_str(), G_FILE_TEST_EXISTS);
}

/// One exchange with the service about one secret. No step of it makes the service show a prompt.
class Exchange {
public:
    Exchange(std::string_view name, GCancellable* cancel) : name_(text::convertLatin1ToUtf8(name)), cancel_(cancel) {
        bus_.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, cancel_, nullptr));
        if (!bus_)
            return;
        // GLib's shared bus connection ends the process by default when the bus closes.
        g_dbus_connection_set_exit_on_close(bus_.get(), FALSE);
        service_.reset(
            secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, cancel_, nullptr));
    }

    std::optional<std::string> find(const SecretLabels& labels) const {
        // A failed search counts as no match. Items whose secret couldn't be loaded, such as
        // locked ones, are passed over, and the first that has one wins.
        for (const auto& item : search(withLabels(labels).get(), SECRET_SEARCH_LOAD_SECRETS).valueOr({}))
            if (const ValuePointer value{secret_item_get_secret(item.get())}) {
                gsize length = 0;
                const char* const bytes = secret_value_get(value.get(), &length);
                // The length is passed on, so a secret may contain zero bytes.
                return std::string(bytes, length);
            }
        return std::nullopt;
    }

    /// The new item comes first, so that a failure leaves the old one; then every other item of the name goes.
    bool store(const SecretLabels& labels, std::string_view secret) const {
        if (!service_)
            return false;
        const ObjectPointer<SecretCollection> keyring(secret_collection_for_alias_sync(
            service_.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancel_, nullptr));
        // Adding to a locked keyring would need a prompt to unlock it.
        if (!keyring || secret_collection_get_locked(keyring.get()))
            return false;
        const ValuePointer value(secret_value_new(secret.data(), std::ssize(secret), "application/octet-stream"));
        // Replacing affects an item with the very same attributes. One with the same name but
        // other labels is left for the removal below.
        const ObjectPointer<SecretItem> item(secret_item_create_sync(keyring.get(), nullptr, withLabels(labels).get(),
                                                                     ("Quelmar: " + name_).c_str(), value.get(),
                                                                     SECRET_ITEM_CREATE_REPLACE, cancel_, nullptr));
        if (item == nullptr)
            return false;
        // The search returns objects of its own for the same items, so the path on the bus, not
        // the pointer, tells which one to keep. The view stays valid because `item` lives until
        // the return.
        const std::string_view kept = g_dbus_proxy_get_object_path(G_DBUS_PROXY(item.get()));
        return removeItems(
            [&](SecretItem* other) { return g_dbus_proxy_get_object_path(G_DBUS_PROXY(other)) != kept; });
    }

    bool remove() const {
        // Where no service can be reached, there is nothing to remove, and that is success. After
        // a cancellation the service may just have been slow, so the secret may still be there.
        if (!service_)
            return !g_cancellable_is_cancelled(cancel_);
        return removeItems([](SecretItem*) { return true; });
    }

private:
    /// The attributes that name the secret, and the labels.
    TablePointer withLabels(const SecretLabels& labels) const {
        // The table frees its keys and values itself, so it must be given copies from GLib's
        // allocator.
        TablePointer table(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
        const auto add = [&](const std::string& key, const std::string& value) {
            g_hash_table_insert(table.get(), g_strdup(key.c_str()), g_strdup(value.c_str()));
        };
        add("application", "quelmar");
        add("name", name_);
        for (const auto& [label, value] : labels)
            add(text::convertLatin1ToUtf8(label), text::convertLatin1ToUtf8(value));
        return table;
    }

    // Searching without labels finds the name's items whatever their labels are. No items at all
    // is success, but a failed search isn't. The first item that is locked or can't be deleted
    // ends the loop, and those after it stay.
    bool removeItems(const std::function<bool(SecretItem*)>& isRemoved) const {
        const auto items = search(withLabels({}).get(), SECRET_SEARCH_NONE);
        return items && std::ranges::all_of(*items, [&](const auto& item) {
                   return !isRemoved(item.get()) || (!secret_item_get_locked(item.get()) &&
                                                     secret_item_delete_sync(item.get(), cancel_, nullptr));
               });
    }

    Result<std::vector<ObjectPointer<SecretItem>>> search(GHashTable* attributes, SecretSearchFlags flags) const {
        if (!service_)
            return Error::NotFound;
        GError* error = nullptr;
        // Without SECRET_SEARCH_ALL, the service's first match alone would come back. An empty
        // list can mean no match or a failure, so `error` decides.
        auto items = takeObjects<SecretItem>(
            secret_service_search_sync(service_.get(), nullptr, attributes,
                                       static_cast<SecretSearchFlags>(flags | SECRET_SEARCH_ALL), cancel_, &error));
        if (error == nullptr)
            return items;
        g_error_free(error);
        return Error::ReadFailed;
    }

    std::string name_;
    GCancellable* cancel_;
    ObjectPointer<GDBusConnection> bus_;
    ObjectPointer<SecretService> service_;
};

class DesktopKeyring : public SecretStore {
public:
    explicit DesktopKeyring(SecretServicePatience patience) : patience_(patience) {}

    std::optional<std::string> find(std::string_view name, const SecretLabels& labels) override {
        std::optional<std::string> secret;
        ask(name, patience_.reading, [&](const Exchange& exchange) { secret = exchange.find(labels); });
        return secret;
    }

    Result<> store(std::string_view name, const SecretLabels& labels, std::string_view secret) override {
        bool isStored = false;
        ask(name, patience_.writing, [&](const Exchange& exchange) { isStored = exchange.store(labels, secret); });
        return isStored ? Result<>() : Error::WriteFailed;
    }

    Result<> remove(std::string_view name) override {
        // Without a bus, ask() never runs the request, and the secret counts as gone. During the
        // rest after a timeout this stays false, so the removal is reported as failed.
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
        // The Exchange is made on the new thread as well, since connecting can take as long as the
        // request itself.
        auto answer = std::async(std::launch::async, [&] { request(Exchange(name, cancel.get())); });
        if (answer.wait_for(patience) == std::future_status::timeout) {
            g_cancellable_cancel(cancel.get());
            restingUntil_ = Clock::now() + restAfterSilence;
        }
        // The request writes to the caller's variables, so this must wait for the thread's end
        // even after cancelling. An exception thrown there is passed on here.
        answer.get();
    }

    SecretServicePatience patience_;
    // Starts at the clock's epoch, so the first request isn't held back.
    Clock::time_point restingUntil_;
};

} // namespace

// Nothing is contacted yet; that happens at each request.
std::unique_ptr<SecretStore> openSecretService(SecretServicePatience patience) {
    return std::make_unique<DesktopKeyring>(patience);
}

} // namespace quelmar::platform
