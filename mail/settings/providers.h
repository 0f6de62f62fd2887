#pragma once

#include "mail/settings/settings.h"

#include <string>
#include <string_view>
#include <vector>

// Provider templates: the settings of well-known mail services, from which a name and an address make an account.
// data/provedor.ini describes the format.

namespace quelmar::mail {

/// The folder of the template file, ending in a separator: that of the file which the setting ARQPROVEDOR names, else
/// the program directory.
std::string getProviderDirectory(const SettingsStorage& storage);

/// Every section of the template file, in file order. The common one, "modelo", is there too: it makes an account whose
/// servers are left for the form.
std::vector<std::string> listProviders(const SettingsStorage& storage);

struct NewAccount {
    std::string provider;
    std::string userName;
    std::string address;
};

/// Writes the template over the current settings and loads them again. Letter folders that neither the settings nor
/// the template name are the shipped defaults, and are made. The passwords of the account that was in force are not
/// carried over to another.
SettingsResult applyProviderTemplate(const SettingsStorage& storage, Settings& settings, const NewAccount& account);

} // namespace quelmar::mail
