#include "mail/main_menu/spam_filter.h"

#include "mail/dialogue/outside_programs.h"

namespace quelmar::mail {

void runSpamFilterProgram(Client& client) {
    using runtime::Argument;
    const auto program = client.storage.file.readOrbeloIni("ORBELO", "PGMORBELO") + "\\Ventrim.exe";
    if (!client.files.exists(program))
        return;
    const auto& settings = client.settings;
    const auto visit = runAndWait(client, program, settings.receiveDirectory,
                                  {Argument::text(settings.pop3Server), Argument::text(settings.accountName),
                                   Argument::text(settings.useSsl ? "S" : "N"), Argument::text(settings.pop3Password)});
    sayFailureWhenEnded(client, visit);
}

} // namespace quelmar::mail
