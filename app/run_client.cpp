/*
 * Prepares the settings, builds the runtime and the client on them and runs the main program until
 * a `ProgramEnd` is thrown, whose code becomes the exit code.
 */
#include "app/run_client.h"

#include "app/first_run.h"
#include "mail/main_menu/main_program.h"

namespace quelmar::app {

int runClient(platform::Desktop& desktop, const platform::FileSystem& files, platform::SecretStore& secrets,
              std::string_view greeting, const std::optional<std::string>& recipient) try {
    runtime::SettingsFile settings(files);
    const auto prepared = prepareFirstRun(files, settings);
    // The settings are moved away here, so `prepareFirstRun` must be done with them.
    runtime::Runtime runtime(desktop, files, std::move(settings));
    mail::Client client(runtime, secrets, greeting);
    mail::runMainProgram(client, {.recipient = recipient, .settingsAreUnwritable = !prepared});
} catch (const runtime::ProgramEnd& end) {
    return end.exitCode;
}

} // namespace quelmar::app
