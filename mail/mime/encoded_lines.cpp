#include "mail/mime/encoded_lines.h"

namespace quelmar::mail {

Result<> writeEncodedLines(platform::InputFile& source, platform::OutputFile& destination, std::size_t bytesPerLine,
                           const std::function<std::string(std::string_view)>& encodeLine, const Progress& progress) {
    constexpr std::size_t linesPerBlock = 1024;
    std::string buffer(bytesPerLine * linesPerBlock, '\0');
    for (std::size_t done = 0;;) {
        const auto block = source.read(buffer);
        if (!block)
            return block.error();
        for (std::size_t at = 0; at < block->size(); at += bytesPerLine)
            destination.writeLine(encodeLine(block->substr(at, bytesPerLine)));
        if (!destination.status() || block->size() < buffer.size())
            return destination.status();
        done += block->size();
        if (!progress(done))
            return Error::Cancelled;
    }
}

} // namespace quelmar::mail
