#pragma once

#include "platform/file_system.h"
#include "platform/ini_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::mail {

/// One entry of the address book.
struct TApelido {
    std::string nickname;
    std::string name;
    std::string email;

    /// "Name" <e-mail>
    std::string address() const;

    bool operator==(const TApelido&) const = default;
};

/// A file of lines nickname="Name" <e-mail> under [APELIDOS], which the user may also edit by hand.
class AddressBook {
public:
    AddressBook(const platform::FileSystem& files, std::string_view path);

    /// Every line that holds an address, in file order. A missing name is the e-mail, and a missing nickname the name.
    Result<std::vector<TApelido>> entries() const;

    /// The whole value, or empty.
    std::string lookupNickname(std::string_view nickname) const;

    /// Some entry has this very e-mail, in any case.
    Result<bool> isInAddressBook(std::string_view email) const;

    /// Makes the file, and its folder, when it is missing, and replaces an entry of that nickname.
    Result<> storeNickname(std::string_view nickname, std::string_view value);

    /// Removes the entry's own line, even when another has its nickname.
    Result<> deleteNickname(const TApelido& entry);

private:
    const platform::FileSystem& files_;
    std::string path_;
    platform::IniFile ini_;
};

/// It would read back from the file as it was typed.
bool isValidNickname(std::string_view nickname);

} // namespace quelmar::mail
