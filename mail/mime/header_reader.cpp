#include "mail/mime/header_reader.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

bool isEnvelopeLine(std::string_view line, std::string_view name) {
    return text::equalsIgnoringCase(text::trimRight(line.substr(0, line.find(':'))), name);
}

} // namespace

bool isFieldLine(std::string_view line) {
    if (isEnvelopeLine(line, "MAIL FROM") || isEnvelopeLine(line, "RCPT TO") || isEnvelopeLine(line, "DATA"))
        return true;
    const auto colon = line.find(':');
    const auto name = text::trimRight(line.substr(0, colon));
    return colon != std::string_view::npos && !name.empty() &&
           std::ranges::all_of(name, [](char c) { return text::codeOf(c) > 32 && text::codeOf(c) < 127; });
}

bool HeaderField::isNamed(std::string_view wanted) const {
    return name.size() == wanted.size() && text::equalsIgnoringCase(name, wanted);
}

std::string HeaderField::value() const {
    std::string unfolded;
    for (auto rest = folded; !rest.empty();) {
        const auto line = text::trim(text::takeLine(rest));
        if (!unfolded.empty() && !line.empty())
            unfolded += ' ';
        unfolded += line;
    }
    if (unfolded.ends_with(';'))
        unfolded.pop_back();
    return unfolded;
}

bool startsLetterHeader(std::string_view line) {
    return line.starts_with("From ") || isFieldLine(line);
}

bool endsHeader(std::string_view line, std::string_view next) {
    const bool mayFollowFold = next.empty() || next.starts_with(' ') || next.starts_with('\t') || isFieldLine(next);
    return line.empty() || (text::isBlank(line) && !mayFollowFold);
}

std::optional<HeaderField> HeaderReader::readHeaderField() {
    if (rest_.empty())
        return std::nullopt;
    const auto start = rest_;
    const auto firstLine = takeLine();
    if (endsHeader(firstLine, peekLine(rest_)))
        return std::nullopt;
    if (!(linesRead_ == 1 ? startsLetterHeader(firstLine) : isFieldLine(firstLine))) {
        endedAtCutLine_ = firstLine.size() == start.size();
        rest_ = start;
        --linesRead_;
        return std::nullopt;
    }
    while (isAtContinuation())
        takeLine();

    const auto field = start.substr(0, start.size() - rest_.size());
    const auto colon = firstLine.find(':');
    if (colon == std::string_view::npos)
        return HeaderField{.folded = field};
    // Blanks before the colon belong to the obsolete syntax, which a reader must accept (RFC 5322, 4.5).
    return HeaderField{.name = text::trimRight(field.substr(0, colon)), .folded = field.substr(colon + 1)};
}

std::string_view HeaderReader::takeLine() {
    ++linesRead_;
    return text::takeLine(rest_);
}

std::string_view HeaderReader::peekLine(std::string_view text) {
    return text::takeLine(text);
}

bool HeaderReader::isAtContinuation() const {
    if (!rest_.starts_with(' ') && !rest_.starts_with('\t'))
        return false;
    auto afterNext = rest_;
    const auto next = text::takeLine(afterNext);
    return !endsHeader(next, peekLine(afterNext));
}

} // namespace quelmar::mail
