/*
 * Asks for a letter's subject, text file and signature, and joins the signature to the text. A
 * question that gives nothing has been cancelled or could not be carried out, which callers must
 * tell apart from an empty answer, such as no signature. The signature goes only into a scratch
 * file, so a text file of the user's own keeps its content.
 */
#include "mail/compose/text_questions.h"

#include "mail/dialogue/questions.h"
#include "platform/path.h"
#include "runtime/widgets/drawing.h"
#include "runtime/widgets/file_chooser.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace quelmar::mail {
namespace {

/// Tab opens the file chooser, as wherever a file's name is asked.
std::optional<std::string> readTextFileName(Runtime& runtime) {
    constexpr int listRows = 10;
    constexpr int longestName = 200;
    showAndSpeakMessage(runtime, Message::QZNOMMAN, 1);
    reserveLines(runtime.console, listRows);
    runtime.speech.speakText(scratchName);
    const auto name = readFileName(runtime, listRows, runtime.files.startDirectory(), scratchName, longestName);
    runtime.console.clearToLineEnd();
    runtime.console.writeLine(platform::displayName(name));
    // Esc and an emptied field both give an empty name, and only the last key tells them apart.
    // The emptied field asks for a new text.
    if (name.empty() && runtime.widgetMemory.lastChooserKey == Key::Esc)
        return {};
    return name;
}

std::optional<ChosenText> startEmptyText(Client& client) {
    if (const auto file = createScratchText(client.files, client.settings.sendDirectory, ""))
        return ChosenText{*file, true};
    showAndSpeakMessage(client, Message::QZERRDSK, 1);
    return {};
}

// Keeps what is appended from running on in the last line. An empty text becomes one empty line.
std::string withFinalLineEnd(std::string lines) {
    if (!lines.ends_with('\n'))
        lines += '\n';
    return lines;
}

} // namespace

std::optional<std::string> askSubject(Runtime& runtime, std::string_view preset) {
    std::string subject(text::trim(preset));
    Key key;
    // Any other key that closes the field asks again, with what was typed so far kept and spoken.
    while (key != Key::Enter && key != Key::Esc) {
        showAndSpeakMessage(runtime, Colour::Red, subject.empty() ? Message::QZASSCAR : Message::QZEASSUN, 1);
        runtime.speech.speakText(subject);
        key = editField(runtime, subject);
        runtime.console.writeLine();
    }
    // Only a change to an existing subject is acknowledged; a first one passes without a message.
    if (!preset.empty())
        showStatusMessage(runtime, key == Key::Esc ? Message::QZDESIST : Message::QZOK);
    if (key == Key::Esc)
        return {};
    return subject;
}

std::optional<ChosenText> askTextFile(Client& client) {
    const auto name = readTextFileName(client);
    if (!name)
        return {};
    if (name->empty())
        return startEmptyText(client);

    const auto file = findTextFile(client.files, client.settings.sendDirectory, *name);
    if (client.files.canOpenFile(file.path)) {
        const auto editFirst = askYesNo(
            client, [&] { showAndSpeakMessage(client, Message::QZEDIANT); }, Answer::No);
        if (editFirst == Answer::Cancel)
            return {};
        return ChosenText{file, editFirst == Answer::Yes};
    }
    if (askYesNo(client, [&] { showAndSpeakMessage(client, Message::QZQUERTC); }) != Answer::Yes)
        return {};
    // The scratch file is created at once, perhaps under another name than the one typed. A file
    // of the user's is only named here, and need not exist yet.
    return file.isScratch ? startEmptyText(client) : ChosenText{file, true};
}

std::optional<std::string> offerSignature(Client& client) {
    const auto& path = client.settings.signatureFile;
    if (path.empty())
        return "";
    const auto prompt = [&] { showAndSpeakMessage(client, Colour::Magenta, Message::QZADIASS); };
    const auto answer = askYesNo(client, prompt, Answer::No);
    // Cancel abandons the question, while No goes on without a signature.
    if (answer == Answer::Cancel)
        return {};
    if (answer == Answer::No)
        return "";
    if (const auto signature = client.files.readFile(path))
        return withFinalLineEnd(text::editedTextToUtf8(*signature));
    // An unreadable signature file is reported, and the letter goes on without one.
    showAndSpeakMessage(client, Message::QZEDIASS, 1);
    return "";
}

void appendSignature(Client& client, TextFile& file, std::string_view signature) {
    const auto body = client.files.readFile(file.path);
    if (!body)
        return showStatusMessage(client, Message::QZERRLEI);
    // The signature is already UTF-8, so the body has to be converted before the two are joined.
    const auto signedText = text::concat(withFinalLineEnd(text::editedTextToUtf8(*body)), signature);
    if (file.isScratch) {
        if (client.files.writeFile(file.path, signedText))
            return;
    } else if (const auto copy = createScratchText(client.files, client.settings.sendDirectory, signedText)) {
        // From here on the caller works with the signed copy. Had creating it failed, `file` would
        // still name the user's unsigned text.
        file = *copy;
        return;
    }
    showStatusMessage(client, Message::QZERRDSK);
}

} // namespace quelmar::mail
