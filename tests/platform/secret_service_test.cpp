/*
 * Runs the secret store against a private keyring, then a locked one, a frozen one and no session
 * bus at all. A name holds one secret at a time: storing replaces the earlier one even when the
 * labels differ, and a search must agree with the labels it gives.
 */
#include "platform/secret_store.h"
#include "tests/support/cases.h"
#include "tests/support/private_keyring.h"
#include "tests/support/scoped_variable.h"

#include <gtest/gtest.h>

namespace quelmar::platform {
namespace {

using namespace std::chrono_literals;

constexpr SecretServicePatience ample{60s, 60s};

// One test, since GLib keeps its connection to the first session bus that a process meets.
TEST(SecretService, KeepsSecretsInARealKeyringAndGivesUpOnALockedOrSilentOne) {
    const test::PrivateKeyring keyring;
    const test::ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", keyring.busAddress());
    const auto secrets = openSecretService(ample);
    const auto name = "POP3 [AÇÃO]"_l1;

    const SecretLabels ana{{"server", "pop.a\xE7o"}, {"user", "ana"}};
    const SecretLabels bia{{"server", "pop.a\xE7o"}, {"user", "bia"}};

    EXPECT_EQ(secrets->find(name, {}), std::nullopt);
    // Removing what is not there counts as success.
    EXPECT_TRUE(secrets->remove(name));
    ASSERT_TRUE(secrets->store(name, {}, "first"));
    ASSERT_TRUE(secrets->store(name, ana, "s\xE9\x81 nha"));
    // This name is the beginning of the other one, yet the two must not touch each other.
    ASSERT_TRUE(secrets->store("POP3", {}, "other"));
    // A newly opened store finds the secret too, so it does not come from the memory of the first.
    EXPECT_EQ(openSecretService(ample)->find(name, ana), "s\xE9\x81 nha");
    EXPECT_EQ(keyring.countItems("POP3 [AÇÃO]"), 1); // The one without labels is gone.
    EXPECT_EQ(secrets->find(name, bia), std::nullopt);
    // Some of the labels are enough for a search, as long as they match.
    EXPECT_EQ(secrets->find(name, {{"user", "ana"}}), "s\xE9\x81 nha");

    ASSERT_TRUE(secrets->store(name, bia, "dela"));
    EXPECT_EQ(secrets->find(name, ana), std::nullopt);
    EXPECT_EQ(secrets->find(name, {}), "dela");
    EXPECT_EQ(keyring.countItems("POP3 [AÇÃO]"), 1);
    ASSERT_TRUE(secrets->remove(name));
    EXPECT_EQ(secrets->find(name, {}), std::nullopt);
    EXPECT_EQ(secrets->find("POP3", {}), "other");

    keyring.lock();
    EXPECT_EQ(secrets->find("POP3", {}), std::nullopt);
    EXPECT_FALSE(secrets->store("POP3", {}, "new"));
    // Unlike a missing secret, one that is locked away makes the removal fail.
    EXPECT_FALSE(secrets->remove("POP3"));

    keyring.freeze();
    // The short patience keeps the test quick, since a frozen keyring never answers.
    EXPECT_EQ(openSecretService({50ms, 50ms})->find("POP3", {}), std::nullopt);
    EXPECT_FALSE(openSecretService({50ms, 50ms})->remove("POP3"));
}

TEST(SecretService, WithoutASessionBusNothingIsStored) {
    const test::ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    // The bus is also looked for in this folder, so clearing the address alone would not hide it.
    const test::ScopedVariable runtimeFolder("XDG_RUNTIME_DIR", std::nullopt);
    const auto secrets = openSecretService();
    EXPECT_FALSE(secrets->store("POP3", {}, "secret"));
    EXPECT_EQ(secrets->find("POP3", {}), std::nullopt);
    EXPECT_TRUE(secrets->remove("POP3"));
}

} // namespace
} // namespace quelmar::platform
