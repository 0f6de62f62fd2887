#include "mail/mime/header_date.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>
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

/// Each as it is written. Names are cut to three letters.
struct DateFields {
    std::string_view weekday, day, month, year, hour, minute, second;
};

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
    fields.year = takeField(date);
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
    const auto* knownWeekday = findName(weekdays, fields->weekday);
    const auto weekday = knownWeekday ? knownWeekday->portuguese : fields->weekday;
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
