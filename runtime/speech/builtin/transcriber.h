#pragma once

#include "runtime/speech/builtin/diphone_rules.h"
#include "tts/exception_dictionary.h"

#include <string>
#include <string_view>

namespace quelmar::runtime::builtin {

/// Turns Portuguese into the phoneme text of phoneme_text.h.
class Transcriber {
public:
    /// Takes the texts of the rule file and of the exception file.
    Transcriber(std::string_view rules, std::string_view exceptions)
        : rules_(loadDiphoneRules(rules)), exceptions_(exceptions) {}

    /// One group for each word of a text of any length: "casa" gives "[k/A /z/ah ]". A word without vowels is spelled.
    std::string transcribeForDiphones(std::string_view latin1) const;

private:
    std::string transcribeWord(std::string_view word) const;
    std::string applyRules(std::string_view word) const;

    tts::ContextRules rules_;
    tts::ExceptionDictionary exceptions_;
};

} // namespace quelmar::runtime::builtin
