#include "mail/compose/attachment_questions.h"

#include "mail/compose/people_list.h"
#include "mail/dialogue/questions.h"
#include "mail/mime/content_types.h"
#include "platform/path.h"
#include "runtime/widgets/drawing.h"
#include "runtime/widgets/file_chooser.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

/// Empty when the user named none.
std::string askAttachmentPath(Runtime& runtime) {
    constexpr int listRows = 10;
    showAndSpeakMessage(runtime, Message::QZNOMATA, 1);
    reserveLines(runtime.console, listRows);
    const auto directory = runtime.files.startDirectory();
    const auto name = readFileName(runtime, listRows, directory);
    runtime.console.clearToLineEnd();
    runtime.console.writeLine(platform::displayName(name));
    return name.empty() ? name : platform::pathFrom(directory, name);
}

AttachmentKind askKind(Runtime& runtime, std::string_view path) {
    auto key = askForAnyKey(runtime, Message::QZCNVPAD);
    while (key.isSpecial())
        key = askForAnyKey(runtime, Message::QZTIPMIM);
    if (text::endsWithIgnoringCase(path, ".TXT"))
        return AttachmentKind::QuotedPrintable;
    return text::contains("INU", key.character()) ? AttachmentKind{key.character()} : AttachmentKind::Base64;
}

/// Says so when it has none.
bool hasRoom(Runtime& runtime, const Draft& draft) {
    if (draft.attachments.size() < maxAttachments)
        return true;
    showAndSpeakMessage(runtime, Message::QZLIMATA, 1);
    return false;
}

} // namespace

void askAttachments(Runtime& runtime, Draft& draft) {
    draft.makeMimeBoundary();
    for (Key more; more != Key::Enter && more != Key::Esc && more != 'N';
         more = askForAnyKey(runtime, Message::QZMAISAR)) {
        const auto path = askAttachmentPath(runtime);
        if (path.empty())
            return runtime.speech.playBeep();
        if (!hasRoom(runtime, draft))
            return;
        if (runtime.files.canOpenFile(path))
            draft.attachments.push_back(
                {path, getMimeTypeForFileName(platform::fileNameOf(path)), askKind(runtime, path)});
        else
            showStatusMessage(runtime, Message::QZATAINV);
    }
}

void askGenerationAttachments(Runtime& runtime, Draft& draft) {
    do {
        const auto path = askAttachmentPath(runtime);
        if (path.empty())
            continue;
        if (!hasRoom(runtime, draft))
            return;
        if (runtime.files.canOpenFile(path)) {
            draft.makeMimeBoundary();
            draft.attachments.push_back(
                {path, getMimeTypeForAttachment(platform::fileNameOf(path)), AttachmentKind::Base64});
        } else {
            showAndSpeakMessage(runtime, Message::QZATAINV, 1);
        }
    } while (askForAnyKey(runtime, Message::QZMAISAR) == 'S');
}

} // namespace quelmar::mail
