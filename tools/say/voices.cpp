#include "tools/say/voices.h"

#include "runtime/speech/mbrola_server.h"
#include "runtime/speech/text_pieces.h"
#include "text/strings.h"

namespace quelmar::say {
namespace {

/// Words are in phoneme text, and recordings are named between "<" and ">". Pauses don't show.
std::string describe(const runtime::TextPiece& piece, const runtime::Speech& speech) {
    using Kind = runtime::TextPiece::Kind;
    switch (piece.kind) {
    case Kind::Words: return speech.transcribe(piece.text);
    case Kind::Number:
        return text::concat("<", text::trim(runtime::convertNumberToWords(std::stoull(piece.text))), ">");
    case Kind::Spelled:
    case Kind::Prompt: return text::concat("<", text::blankControls(piece.text), ">");
    case Kind::Click: return "<click>";
    default: return {};
    }
}

Transcribe builtinTranscription(runtime::Runtime& runtime) {
    return [&speech = runtime.speech](std::string_view line) {
        std::string transcription;
        for (const auto& piece : runtime::cutIntoPieces(line))
            transcription += describe(piece, speech);
        return transcription;
    };
}

Transcribe mbrolaTranscription(runtime::Runtime& runtime) {
    // The server has started, so these files load, and whatever is amiss in them has been shown.
    const auto paths = runtime::loadUstaniSettings(runtime.settingsFile).files;
    return [frontEnd = *tts::FrontEnd::load(runtime.files, paths, [](std::string_view) {})](std::string_view line) {
        return frontEnd.transcribe(line);
    };
}

/// eSpeak NG keeps its phonemes to itself: this is the text that it is given.
Transcribe espeakTranscription(runtime::Runtime&) {
    return [](std::string_view line) { return tts::withFractionsInWords(line); };
}

constexpr Voice allVoices[] = {
    {"builtin", "", builtinTranscription},
    {"mbrola", "3", mbrolaTranscription},
    {"espeak", "5", espeakTranscription},
};

} // namespace

std::span<const Voice> voices() {
    return allVoices;
}

} // namespace quelmar::say
