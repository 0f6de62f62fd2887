#include "mail/store/file_facts.h"

#include "platform/path.h"
#include "text/latin1.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

constexpr std::uint64_t kilobyte = 1024;

constexpr std::string_view weekdays[] = {"Domingo", "Segunda", "Terça"_l1, "Quarta", "Quinta", "Sexta", "Sábado"_l1};
constexpr std::string_view unaccentedWeekdays[] = {"Domingo", "Segunda", "Terca", "Quarta",
                                                   "Quinta",  "Sexta",   "Sabado"};

} // namespace

std::string formatSize(std::uint64_t bytes) {
    if (bytes < 64 * kilobyte)
        return std::to_string(bytes) + ' ';
    return std::to_string(bytes / kilobyte + (bytes % kilobyte > kilobyte / 2 ? 1 : 0)) + 'K';
}

std::string formatFileDate(platform::Timestamp moment) {
    const auto local = platform::toLocalTime(moment);
    return text::concat(text::twoDigits(local.day), "/", text::twoDigits(local.month), "/", std::to_string(local.year));
}

std::string formatFileTime(platform::Timestamp moment) {
    const auto local = platform::toLocalTime(moment);
    return text::concat(text::twoDigits(local.hour), ":", text::twoDigits(local.minute), ":",
                        text::twoDigits(local.second));
}

std::string_view getWeekdayName(platform::Timestamp moment) {
    return weekdays[platform::toLocalTime(moment).weekday];
}

std::string_view getUnaccentedWeekdayName(platform::Timestamp moment) {
    return unaccentedWeekdays[platform::toLocalTime(moment).weekday];
}

bool hasFileExtension(std::string_view path) {
    return !platform::extensionOf(path).empty();
}

} // namespace quelmar::mail
