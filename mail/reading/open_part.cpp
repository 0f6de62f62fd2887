#include "mail/reading/open_part.h"

#include "mail/dialogue/outside_programs.h"
#include "mail/dialogue/questions.h"
#include "mail/reading/editor.h"
#include "mail/reading/part_files.h"
#include "mail/reading/save_parts.h"
#include "platform/path.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

using runtime::Argument;

constexpr int questionRow = 23;

constexpr std::string_view mediaExtensions[] = {
    ".669", ".AAC",  ".AIF",  ".AIFF", ".AMF",  ".APL", ".ASF",  ".ASP", ".ASR", ".ASX", ".AU",  ".AVI", ".AVR", ".B4S",
    ".CAF", ".CDA",  ".DSM",  ".FAR",  ".FLAC", ".FLV", ".HTK",  ".IFF", ".IT",  ".ITZ", ".KAR", ".LSF", ".LSX", ".M2V",
    ".M3U", ".M3U8", ".M4A",  ".MAT",  ".MDC",  ".MID", ".MIDI", ".MIZ", ".MOD", ".MOV", ".MP1", ".MP2", ".MP3", ".MP4",
    ".MPA", ".MPE",  ".MPEG", ".MPG",  ".MST",  ".MTM", ".NSA",  ".NSV", ".OGG", ".OKT", ".PAF", ".PLS", ".PPS", ".PPT",
    ".PTM", ".RAM",  ".RAW",  ".RM",   ".RMI",  ".S3M", ".S3Z",  ".SD2", ".SDS", ".SF",  ".SND", ".STM", ".STZ", ".ULT",
    ".URL", ".VLB",  ".VOC",  ".W64",  ".WAV",  ".WMA", ".WMV",  ".WPL", ".WRI", ".XI",  ".XM",  ".XMZ",
};

enum class Use { Play, Edit, Run, Save, None };

std::string extensionInCapitals(std::string_view name) {
    return text::upperCaseAscii(platform::extensionOf(name));
}

bool isMediaName(std::string_view name) {
    return std::ranges::find(mediaExtensions, extensionInCapitals(name)) != std::end(mediaExtensions);
}

bool isProgramName(std::string_view name) {
    const auto extension = extensionInCapitals(name);
    return extension == ".EXE" || extension == ".COM";
}

/// "song.mp3" gives "$g.mp3".
std::string scratchNameFor(std::string_view name) {
    constexpr std::size_t kept = 5;
    return text::concat("$", name.substr(name.size() - std::min(kept, name.size())));
}

Use askAboutMedia(Runtime& runtime, bool run) {
    const auto question = [&] { showAndSpeakMessage(runtime, Message::QZTOCAR); };
    const auto answer = askYesNoBelow(runtime, questionRow, question, Answer::No);
    if (answer == Answer::Cancel || run)
        return Use::None;
    return answer == Answer::Yes ? Use::Play : Use::Save;
}

Use askAboutDocument(Runtime& runtime, bool run) {
    constexpr auto altF9 = Key::fromSpecialCode(112);
    clearScreenLines(runtime.console, questionRow);
    showAndSpeakMessage(runtime, Colour::Red, Message::QZLERDOC);
    const auto key = runtime.readKeyPair().upperCased();
    if (key == 'S' || key == Key::Down || key == altF9)
        return Use::Edit;
    return key == Key::Esc || run ? Use::None : Use::Save;
}

bool confirmRunning(Runtime& runtime) {
    const auto warning = [&] {
        showAndSpeakMessage(runtime, Message::QZARQVIR, 1);
        showAndSpeakMessage(runtime, Message::QZDESEXE);
    };
    return askYesNoBelow(runtime, questionRow, warning, Answer::No) == Answer::Yes;
}

Use askForUse(Runtime& runtime, std::string_view name, bool run) {
    auto use = run ? Use::Run : Use::Save;
    if (isMediaName(name))
        use = askAboutMedia(runtime, run);
    else if (isDocumentName(name))
        use = askAboutDocument(runtime, run);
    return run && use != Use::None && !confirmRunning(runtime) ? Use::None : use;
}

std::string programForExtension(const Client& client, std::string_view name) {
    return client.runtime.settingsFile.readOrbeloIni("ORBELO", "PROG" + extensionInCapitals(name));
}

std::string playerFor(const Client& client, std::string_view name) {
    for (const auto& program : {programForExtension(client, name), client.storage.read("TOCADOR")})
        if (!program.empty())
            return program;
    return R"(c:\zelvin\tocamir.exe)";
}

ProgramVisit runCopy(const Reading& reading, const std::string& path) {
    auto& client = reading.client;
    if (isProgramName(path))
        return runAndWait(client, path, reading.folder, {});
    if (const auto program = programForExtension(client, path); !program.empty())
        return runAndWait(client, program, reading.folder, {Argument::file(path)});
    return openAndWait(client, path, reading.folder);
}

ProgramVisit handOver(const Reading& reading, Use use, const std::string& path) {
    auto& client = reading.client;
    client.speech.waitWhileSpeaking();
    if (use == Use::Play)
        return runAndWait(client, playerFor(client, path), reading.folder, {Argument::file(path)});
    if (use == Use::Edit)
        return openInEditor(client, path);
    return runCopy(reading, path);
}

} // namespace

Shown openNonTextPart(const Reading& reading, const TEstrutura& leaf, bool run) {
    const auto name = getPartFileName(leaf);
    const auto use = askForUse(reading.client, name, run);
    if (use == Use::None) {
        showStatusMessage(reading.client, Message::QZDESIST);
        return Shown::NoFault;
    }
    if (use == Use::Save)
        return savePart(reading, leaf);
    if (name.empty()) { // Nothing tells what would run it.
        showStatusMessage(reading.client, Message::QZATAINV);
        return Shown::Failed;
    }

    showStatusMessage(reading.client, Message::QZMOMENT);
    return withScratchCopy(reading, leaf, isProgramName(name) ? PartForm::Program : PartForm::Bytes,
                           use == Use::Run ? name : scratchNameFor(name),
                           [&](const std::string& path) { return handOver(reading, use, path); });
}

} // namespace quelmar::mail
