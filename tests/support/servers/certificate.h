#pragma once

#include "tests/support/private_home.h"
#include "tests/support/scoped_variable.h"

#include <filesystem>
#include <string>

namespace quelmar::test {

/// A new self-signed server certificate and its key, in files that any user can read.
class Certificate {
public:
    enum class Validity { Current, Expired };

    explicit Certificate(const std::string& names = "DNS:localhost,IP:127.0.0.1",
                         Validity validity = Validity::Current);

    std::filesystem::path file() const { return folder_.path() / "certificate.pem"; }
    std::filesystem::path keyFile() const { return folder_.path() / "key.pem"; }

    /// While the result lives, this process and those that it starts trust the certificate.
    [[nodiscard]] ScopedVariable trust() const { return {"SSL_CERT_FILE", file()}; }

private:
    TemporaryFolder folder_;
};

} // namespace quelmar::test
