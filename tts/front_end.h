#pragma once

#include "platform/file_system.h"
#include "tts/abbreviations.h"
#include "tts/exception_dictionary.h"
#include "tts/letter_rules.h"
#include "tts/pho_lines.h"
#include "tts/prosody_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::tts {

/// The paths of the language's five data files. Each is read as UTF-8 when it is valid as such, else as Latin-1.
struct FrontEndFiles {
    std::string rules;         ///< .nrl
    std::string exceptions;    ///< .exc
    std::string abbreviations; ///< .abr
    std::string prosody;       ///< .pro
    std::string diphoneList;   ///< .dfn

    /// The five files whose paths are `stem` and the usual extensions.
    static FrontEndFiles named(std::string_view stem);
};

/// Turns Portuguese text into what an MBROLA synthesizer reads.
class FrontEnd {
public:
    /// Fails at the first file that can't be used. Only the faults of the prosody file are told to `complain`.
    static Result<FrontEnd> load(const platform::FileSystem& files, const FrontEndFiles& paths,
                                 const Complain& complain);

    /// The lines that speak `text`, without line ends. Among them are comments (";word") and empty lines.
    std::vector<std::string> phoLines(std::string_view text, SpeechFactors factors = {}) const;

    /// The phonemes of `text`, separated by blanks and without pauses. A stressed one has ">" before it.
    std::string transcribe(std::string_view text) const;

private:
    FrontEnd() = default;

    PhonemeList phonemeList(std::string_view text) const;

    ContextRules rules_;
    ExceptionDictionary exceptions_;
    Abbreviations abbreviations_;
    Prosody prosody_;
    DiphoneList diphones_;
};

} // namespace quelmar::tts
