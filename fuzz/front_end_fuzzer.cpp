#include "platform/file_system.h"
#include "text/latin1.h"
#include "tts/front_end.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace quelmar;

namespace {

tts::FrontEnd loadShippedFrontEnd() {
    const platform::FileSystem files(platform::findFolders());
    return *tts::FrontEnd::load(files, tts::FrontEndFiles::named(R"(c:\zelvin\ustanitts\portug)"),
                                [](std::string_view) { std::abort(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto frontEnd = loadShippedFrontEnd();
    // A line break that came through would let the text write commands of its own to the synthesizer.
    for (const auto& line : frontEnd.phoLines({reinterpret_cast<const char*>(data), size}))
        if (std::ranges::any_of(line, text::isControl))
            std::abort();
    return 0;
}
