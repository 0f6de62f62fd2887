/*
 * Drives espeak-ng and turns its callbacks into an `Utterance`. `Speaker::say` sets the manner and
 * starts the synthesis, during which `collect` gathers samples and phoneme events. Then the
 * closures are moved to their plosives, and sound and phones are brought to the speaker's rate
 * together. espeak-ng keeps its state for the whole process, so calls must not overlap.
 */
#include "tools/voice_builder/speaker.h"

#include "text/strings.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace quelmar::voice_builder {

namespace {

// Called repeatedly during one synthesis, with the pointer that `say` handed over. Event positions
// are stored as they come, so they must count from the start of the utterance and not of this
// block. Returning 0 lets the synthesis go on.
int collect(short* samples, int count, espeak_EVENT* events) {
    auto& utterance = *static_cast<Utterance*>(events->user_data);
    for (int i = 0; i < count; ++i)
        utterance.audio.samples.push_back(static_cast<float>(samples[i]) / 32768);
    for (const espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event)
        if (event->type == espeakEVENT_PHONEME)
            utterance.phones.push_back({std::string(event->id.string, strnlen(event->id.string, sizeof event->id)),
                                        static_cast<std::size_t>(event->sample)});
    return 0;
}

/// espeak-ng announces p, t and k at their bursts, and leaves the closure to the phone before.
void giveClosuresToPlosives(Utterance& utterance) {
    const auto& samples = utterance.audio.samples;
    std::size_t earliest = 0;
    for (Phone& phone : utterance.phones) {
        // Keeps the phones in order and inside the sound, which the cuts made from them rely on.
        phone.begin = std::clamp(phone.begin, earliest, samples.size());
        if (phone.name.find_first_of("ptk") == 0)
            while (phone.begin > earliest && samples[phone.begin - 1] == 0)
                --phone.begin;
        earliest = phone.begin;
    }
}

Utterance resample(Utterance utterance, int rate) {
    // Read before the sound is replaced, since the positions still count at the old rate. From
    // 22050 to 11025, position 1000 becomes 500.
    const int oldRate = utterance.audio.rate;
    utterance.audio = resample(utterance.audio, rate);
    const std::size_t length = utterance.audio.samples.size();
    auto& phones = utterance.phones;
    for (Phone& phone : phones)
        phone.begin = std::min(length, phone.begin * rate / oldRate);
    // Each phone ends where the next begins and the last at the end of the sound, so there are no
    // gaps between them.
    for (std::size_t i = 0; i < phones.size(); ++i)
        phones[i].end = i + 1 < phones.size() ? phones[i + 1].begin : length;
    return utterance;
}

} // namespace

// Synchronous output makes `espeak_Synth` return only when all callbacks are done, so `say` can
// pass a local variable. Without the phoneme events there would be no phones, and without the last
// flag missing data would end the process instead of reaching the check below.
Speaker::Speaker(int rate)
    : rate_(rate), nativeRate_(espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                                 espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT)) {
    if (nativeRate_ <= 0 || espeak_SetVoiceByName("pt-br") != EE_OK)
        throw std::runtime_error("espeak-ng's pt-br voice is not installed");
    espeak_SetSynthCallback(collect);
}

Speaker::~Speaker() {
    espeak_Terminate();
}

Utterance Speaker::say(std::string_view text, const Manner& manner) const {
    // The parameters outlast a call, so all three are set each time.
    espeak_SetParameter(espeakRATE, manner.wordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, manner.pitch, 0);
    espeak_SetParameter(espeakRANGE, manner.pitchRange, 0);
    Utterance utterance{{nativeRate_}};
    // A view need not end in a zero, but espeak-ng expects one, and the size passed below counts
    // it.
    const std::string terminated(text);
    if (espeak_Synth(terminated.c_str(), terminated.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakPHONEMES,
                     nullptr, &utterance) != EE_OK)
        throw std::runtime_error(text::concat("espeak-ng could not say ", text));
    giveClosuresToPlosives(utterance);
    return resample(std::move(utterance), rate_);
}

Utterance Speaker::sayPhonemes(std::string_view phonemes, const Manner& manner) const {
    return say(text::concat("[[", phonemes, "]]"), manner);
}

} // namespace quelmar::voice_builder
