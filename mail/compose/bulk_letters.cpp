#include "mail/compose/bulk_letters.h"

#include "mail/compose/attachment_questions.h"
#include "mail/compose/people_list.h"
#include "mail/compose/preparing.h"
#include "mail/dialogue/questions.h"
#include "runtime/widgets/line_editor.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace quelmar::mail {
namespace {

struct NamedFile {
    std::string name; ///< empty when the user gave none
    std::string bytes;
};

NamedFile askExistingFile(Runtime& runtime, Message question, Message missing) {
    for (;;) {
        showAndSpeakMessage(runtime, question, 1);
        auto name = readLineSpoken(runtime);
        if (name.empty())
            return {};
        if (auto bytes = runtime.files.readFile(name))
            return {std::move(name), *std::move(bytes)};
        showAndSpeakMessage(runtime, missing, 1);
    }
}

std::string readSetting(const Runtime& runtime, std::string_view key) {
    return runtime.settingsFile.readOrbeloIni(clientSection, key);
}

/// All that the letters have in common.
Draft askCommonDraft(Client& client, const NamedFile& textFile) {
    Draft draft{.style = LetterStyle::Bulk, .text = textFile.bytes};
    if (text::contains(text::upperCaseAscii(textFile.name), ".HTM"))
        draft.textType = "text/html";

    showAndSpeakMessage(client, Message::QZASSUNT, 1);
    draft.subject = readLineSpoken(client.runtime);
    draft.sender = {.name = readSetting(client, "NOMEUSUARIO"), .address = readSetting(client, "ENDERUSUARIO")};

    if (askForAnyKey(client, Message::QZATACHA, Colour::Magenta) == 'S')
        askGenerationAttachments(client, draft);
    return draft;
}

/// Tells how many were written.
int writeLetters(Client& client, const NamedFile& list, const Draft& common) {
    const bool greets = isGreetedList(list.name) && common.textType == "text/plain";
    const auto folder = readSetting(client, "DIRENVIA");
    int generatedCount = 0;
    int lastNumber = 0;
    for (const auto& person : listPeople(list.bytes)) {
        const auto shown = text::convertUtf8ToLatin1(person);
        if (listMainRecipients(shown).empty()) {
            showAndSpeakMessage(client, Message::QZSEMDES, 1);
            client.runtime.writeLineAndSpeak(shown);
            continue;
        }
        auto draft = common;
        draft.recipient = shown;
        draft.recipientWords = OriginalWords::of(person, shown);
        if (greets)
            draft.text = withGreeting(client.greeting, person, common.text);

        auto file = createNumberedLetter(client.files, folder, lastNumber);
        if (!file || !buildLetter(client, *std::move(file), draft)) {
            showAndSpeakMessage(client, Message::QZFALESP, 1);
            break;
        }
        ++generatedCount;
    }
    return generatedCount;
}

} // namespace

void generateBulkLetters(Client& client) {
    const auto list = askExistingFile(client, Message::QZNOARQL, Message::QZARQAPL);
    const auto textFile = askExistingFile(client, Message::QZNOMDST, Message::QZTXTNAO);
    const auto common = askCommonDraft(client, textFile);
    if (list.name.empty() || textFile.name.empty())
        return;

    showAndSpeakMessage(client, Message::QZGERAND, 1);
    if (const int count = writeLetters(client, list, common); count > 0) {
        client.runtime.writeAndSpeakInt(count);
        client.console.writeLine();
        showAndSpeakMessage(client, Message::QZCARGER, 1);
    }
}

} // namespace quelmar::mail
