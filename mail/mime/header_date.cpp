#include "mail/mime/header_date.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>

namespace quelmar::mail {
namespace {

struct Name {
    std::string_view english;
    std::string_view portuguese;
};

constexpr Name weekdays[] = {{"Sun", "Domingo"}, {"Mon", "Segunda"}, {"Tue", "Terça"_l1}, {"Wed", "Quarta"},
                             {"Thu", "Quinta"},  {"Fri", "Sexta"},   {"Sat", "Sabado"}};

constexpr Name months[] = {{"Jan", "Janeiro"},  {"Feb", "Fevereiro"}, {"Mar", "Março"_l1}, {"Apr", "Abril"},
                           {"May", "Maio"},     {"Jun", "Junho"},     {"Jul", "Julho"},    {"Aug", "Agosto"},
                           {"Sep", "Setembro"}, {"Oct", "Outubro"},   {"Nov", "Novembro"}, {"Dec", "Dezembro"}};

constexpr std::size_t shortestDate = 20;

/// Each as it is written, but for the year. Names are cut to three letters.
struct DateFields {
    std::string_view weekday, day, month;
    std::string year; ///< with its century, which older programs left out (RFC 5322, 4.3)
    std::string_view hour, minute, second;
};

bool isNumber(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, text::isDigit);
}

std::string withCentury(std::string_view year) {
    if (!isNumber(year) || year.size() < 2 || year.size() > 3)
        return std::string(year);
    const int written = *text::parseInteger(year);
    return std::to_string(year.size() == 3 || written >= 50 ? 1900 + written : 2000 + written);
}

std::string_view takeField(std::string_view& date) {
    constexpr std::string_view separators = " \t,:";
    date.remove_prefix(std::min(date.find_first_not_of(separators), date.size()));
    const auto field = date.substr(0, date.find_first_of(separators));
    date.remove_prefix(field.size());
    return field;
}

std::optional<DateFields> readFields(std::string_view date) {
    date = text::trim(date);
    const auto colon = date.find(':');
    if (date.size() < shortestDate || colon == std::string_view::npos || colon < 2)
        return std::nullopt;
    auto time = date.substr(colon - 2);

    DateFields fields;
    if (!text::isDigit(date.front()))
        fields.weekday = takeField(date).substr(0, 3);
    fields.day = takeField(date);
    fields.month = takeField(date).substr(0, 3);
    fields.year = withCentury(takeField(date));
    fields.hour = takeField(time);
    fields.minute = takeField(time).substr(0, 2);
    if (time.starts_with(':'))
        fields.second = takeField(time).substr(0, 2);
    return fields;
}

const Name* findName(std::span<const Name> names, std::string_view english) {
    const auto found =
        std::ranges::find_if(names, [&](const Name& name) { return text::equalsIgnoringCase(name.english, english); });
    return found == names.end() ? nullptr : &*found;
}

/// The weekday of a real date, with Sunday as 0. Nothing for one that isn't.
std::optional<unsigned> findWeekday(const DateFields& fields, const Name* month) {
    if (!month || !isNumber(fields.day) || fields.day.size() > 2 || !isNumber(fields.year) || fields.year.size() != 4)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*text::parseInteger(fields.year)),
                                           std::chrono::month(static_cast<unsigned>(month - months + 1)),
                                           std::chrono::day(static_cast<unsigned>(*text::parseInteger(fields.day)))};
    if (!date.ok())
        return std::nullopt;
    return std::chrono::weekday(std::chrono::sys_days(date)).c_encoding();
}

/// The one of the date, whatever the sender wrote; but a date without one is said without one.
std::string_view portugueseWeekday(const DateFields& fields) {
    if (fields.weekday.empty())
        return {};
    if (const auto weekday = findWeekday(fields, findName(months, fields.month)))
        return weekdays[*weekday].portuguese;
    const auto* written = findName(weekdays, fields.weekday);
    return written ? written->portuguese : fields.weekday;
}

/// A month that isn't known stays as it is written.
std::string monthNumber(std::string_view english) {
    const auto* month = findName(months, english);
    return month ? std::to_string(month - months + 1) : std::string(english);
}

} // namespace

std::string formatHeaderDate(std::string_view date, DateForm form) {
    const auto fields = readFields(date);
    if (!fields)
        return {};
    const auto weekday = portugueseWeekday(*fields);
    if (form == DateForm::Short)
        return text::concat(weekday, " ", fields->day, "/", monthNumber(fields->month), "/", fields->year);

    const auto* month = findName(months, fields->month);
    if (!month)
        return {};
    return text::concat(weekday, weekday.empty() ? "" : ", ", fields->day, " de ", month->portuguese, " de ",
                        fields->year, " ", fields->hour, ":", fields->minute);
}

std::string makeDateSortKey(std::string_view date) {
    const auto fields = readFields(date);
    if (!fields)
        return {};
    std::string key(fields->year.substr(0, 4));
    const auto month = monthNumber(fields->month);
    for (const auto field : {std::string_view(month), fields->day, fields->hour, fields->minute, fields->second})
        key += text::padWithZeros(field, 2);
    return key;
}

} // namespace quelmar::mail
