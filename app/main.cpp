/*
 * Opens the desktop, turns the recipient and the greeting into Latin-1 and hands them to
 * `runClient`; a desktop that doesn't open, or an exception, ends in one line on stderr and exit
 * code 1.
 */
#include "app/run_client.h"
#include "text/utf8.h"

#include <cstdio>
#include <exception>

namespace {

int fail(const char* reason) {
    std::fprintf(stderr, "quelmar: %s\n", reason);
    return 1;
}

} // namespace

int main(int argumentCount, char** arguments) try {
    using namespace quelmar;
    const auto desktop = platform::openDesktop();
    if (!desktop)
        return fail(desktop.error().c_str());

    std::optional<std::string> recipient;
    // Further arguments are ignored; without one, the recipient stays unset.
    if (argumentCount > 1)
        recipient = text::editedTextToLatin1(arguments[1]);
    return app::runClient(**desktop, platform::FileSystem(platform::findFolders()), *platform::openSecretService(),
                          text::convertUtf8ToLatin1(QUELMAR_GREETING), recipient);
} catch (const std::exception& error) {
    return fail(error.what());
}
