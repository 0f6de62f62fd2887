#pragma once

#include "platform/file_system.h"
#include "platform/ini_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::mail {

/// One entry of the address book, in Latin-1.
struct TApelido {
    std::string nickname;
    std::string name;
    std::string email;
    std::string utf8Address; ///< "Name" <e-mail> in UTF-8 when the line holds characters beyond Latin-1, else empty

    /// "Name" <e-mail>
    std::string address() const;

    bool operator==(const TApelido&) const = default;
};

/// A file of lines nickname="Name" <e-mail> under [APELIDOS], which the user may also edit by hand. It is read as UTF-8
/// when it is valid UTF-8, else as Latin-1; so a name beyond Latin-1 makes it UTF-8, and other books stay as they are.
class AddressBook {
public:
    AddressBook(const platform::FileSystem& files, std::string_view path);

    /// Every line that holds an address, in file order. A missing name is the e-mail, and a missing nickname the name.
    Result<std::vector<TApelido>> entries() const;

    /// The whole value, or empty.
    std::string lookupNickname(std::string_view nickname) const;
    std::string lookupNicknameInUtf8(std::string_view nickname) const;

    /// Some entry has this very e-mail, in any case.
    Result<bool> isInAddressBook(std::string_view email) const;

    /// Makes the file, and its folder, when it is missing, and replaces an entry of that nickname. The value is in
    /// UTF-8, so that a name keeps its characters beyond Latin-1.
    Result<> storeNickname(std::string_view nickname, std::string_view utf8Value);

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
