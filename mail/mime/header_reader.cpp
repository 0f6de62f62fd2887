#include "mail/mime/header_reader.h"

#include "text/strings.h"

namespace quelmar::mail {

bool HeaderField::isNamed(std::string_view wanted) const {
    return name.size() == wanted.size() && text::equalsIgnoringCase(name, wanted);
}

std::string HeaderField::value() const {
    std::string unfolded;
    for (auto rest = folded; !rest.empty();) {
        if (!unfolded.empty())
            unfolded += ' ';
        unfolded += text::trim(text::takeLine(rest));
    }
    if (unfolded.ends_with(';'))
        unfolded.pop_back();
    return unfolded;
}

std::optional<HeaderField> HeaderReader::readHeaderField() {
    if (rest_.empty())
        return std::nullopt;
    const auto start = rest_;
    const auto firstLine = takeLine();
    if (text::isBlank(firstLine))
        return std::nullopt;
    while (isAtContinuation())
        takeLine();

    const auto field = start.substr(0, start.size() - rest_.size());
    const auto colon = firstLine.find(':');
    if (colon == std::string_view::npos)
        return HeaderField{.folded = field};
    return HeaderField{.name = field.substr(0, colon), .folded = field.substr(colon + 1)};
}

std::string_view HeaderReader::takeLine() {
    ++linesRead_;
    return text::takeLine(rest_);
}

bool HeaderReader::isAtContinuation() const {
    auto ahead = rest_;
    return (rest_.starts_with(' ') || rest_.starts_with('\t')) && !text::isBlank(text::takeLine(ahead));
}

} // namespace quelmar::mail
