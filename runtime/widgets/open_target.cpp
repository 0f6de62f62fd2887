#include "runtime/widgets/open_target.h"

#include "platform/path.h"
#include "text/strings.h"

#include <tuple>

namespace quelmar::runtime {
namespace {

bool isWebAddress(std::string_view target) {
    return target.starts_with("http://") || target.starts_with("https://") || target.starts_with("www.");
}

std::string programFor(const Runtime& runtime, std::string_view extension) {
    return runtime.settingsFile.readOrbeloIni("ORBELO", text::concat("PROG.", extension));
}

Result<platform::ProcessId> openWebAddress(Runtime& runtime, std::string_view address, std::string_view directory) {
    if (const auto browser = programFor(runtime, "HTM"); !browser.empty())
        return runtime.programs.runProgram(browser, directory, {Argument::text(address)});
    // Without a scheme, the desktop would look for a file of that name.
    const auto url = text::concat(address.starts_with("www.") ? "http://" : "", address);
    return runtime.programs.openDocument(Argument::text(url), directory);
}

Result<platform::ProcessId> openFile(Runtime& runtime, std::string_view name, std::string_view directory) {
    const auto extension = text::upperCaseAscii(name.substr(name.find('.') + 1, 3));
    if (extension == "EXE" || extension == "COM") {
        // A path that names nothing would be split at its blanks, and its first piece run.
        const auto path = platform::pathFrom(directory, name);
        return runtime.files.exists(path) ? runtime.programs.runProgram(path, directory, {}) : Error::NotFound;
    }
    if (const auto program = programFor(runtime, extension); !program.empty())
        return runtime.programs.runProgram(program, directory, {Argument::file(name)});
    return runtime.programs.openDocument(Argument::file(name), directory);
}

} // namespace

void openTarget(Runtime& runtime, std::string_view target, std::string_view directory) {
    runtime.speech.waitWhileSpeaking();
    std::ignore = (isWebAddress(target) ? openWebAddress : openFile)(runtime, target, directory);
}

} // namespace quelmar::runtime
