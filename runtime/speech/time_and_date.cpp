/*
 * Says the time and the date as a row of recordings and spoken numbers, heard in the order of the
 * calls. Each of the two reads the clock once, so that its parts belong to the same moment.
 */
#include "runtime/speech/speech.h"

namespace quelmar::runtime {
namespace {

// Indexed by the weekday, with Sunday as 0.
constexpr std::string_view weekdayPrompts[] = {"_Domingo", "_Segunda", "_Terca", "_Quarta",
                                               "_Quinta",  "_Sexta",   "_Sabado"};
constexpr std::string_view monthPrompts[] = {"_Janeiro", "_Feverei", "_Marco",   "_Abril",   "_Maio",    "_Junho",
                                             "_Julho",   "_Agosto",  "_Setembr", "_Outubro", "_Novembr", "_Dezembr"};

} // namespace

void Speech::speakTime() {
    const auto time = console_.localTime();
    // "Hora" is feminine, so 2 is "duas"; the minutes are masculine.
    speakNumber(time.hour, Gender::Feminine);
    // Midnight takes the singular too: "zero hora".
    playPrompt(time.hour <= 1 ? "_hora" : "_horas");
    if (time.minute == 0)
        return;
    speakNumber(time.minute);
    playPrompt(time.minute == 1 ? "_minuto" : "_minutos");
}

void Speech::speakDate() {
    const auto date = console_.localTime();
    playPrompt(weekdayPrompts[date.weekday]);
    // The first of a month is an ordinal, the other days are plain numbers.
    if (date.day == 1)
        playPrompt("_primeir");
    else
        speakNumber(date.day);
    playPrompt("_de");
    // The months count from 1, the array from 0.
    playPrompt(monthPrompts[date.month - 1]);
    playPrompt("_de");
    speakNumber(date.year);
}

void Speech::speakNumber(int number, Gender gender) {
    speakNumberWords(convertNumberToWords(number), gender);
}

} // namespace quelmar::runtime
