#pragma once

#include "tts/context_rules.h"

#include <string_view>

namespace quelmar::runtime::builtin {

/// Reads the text of regras.rgr, whose letters are capitals in plain spelling. In a context:
///
///     either side   #  one or more vowels and marks     %  the edge of the word
///     right         &  one of L M N R Z                 +  E or I, with its mark
///                   \  an S, if there is one
///                   *  a consonant but L and R          [  the end, or a consonant but H   (neither is passed)
///     left          ]  A or O, with its mark            _  the start, or a vowel with its mark
///                   |  one of N R S
tts::ContextRules loadDiphoneRules(std::string_view lines);

} // namespace quelmar::runtime::builtin
