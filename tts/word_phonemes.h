#pragma once

#include "tts/exception_dictionary.h"
#include "tts/intonation.h"
#include "tts/letter_rules.h"

namespace quelmar::tts {

/// The phoneme list of an utterance, which ends with a pause. A final r or s is linked to an unstressed vowel that
/// begins the next word.
PhonemeList convertWordsToPhonemes(const std::vector<IntonedToken>& tokens, const ContextRules& rules,
                                   const ExceptionDictionary& exceptions);

} // namespace quelmar::tts
