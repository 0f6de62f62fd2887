#pragma once

namespace quelmar::test {

/// The one account of every test server.
constexpr const char* testAccount = "ana";
constexpr const char* testPassword = "segredo42";

} // namespace quelmar::test
