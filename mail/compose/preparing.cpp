/*
 * Turns a draft into a prepared letter on disk and tells the user how it goes.
 * prepareOutgoingLetter opens the output file, completes the draft from the body file and the
 * settings, and hands both to buildLetter, which runs the writer with callbacks for left-out
 * attachments and for the window's messages. When a step fails, its reason is shown, then a
 * closing message, and no path is given.
 */
#include "mail/compose/preparing.h"

#include "mail/compose/letter_builder.h"
#include "mail/dialogue/speaking.h"
#include "platform/path.h"

namespace quelmar::mail {
namespace {

std::nullopt_t reportFailure(Runtime& runtime, Message reason) {
    showStatusMessage(runtime, reason);
    showStatusMessage(runtime, Message::QZNAOMAN);
    return std::nullopt;
}

} // namespace

Result<> buildLetter(Runtime& runtime, platform::OutputFile file, const Draft& draft) {
    const auto sayLeftOut = [&](const Attachment& attachment) {
        runtime.console.flushKeyboard(); // A waiting key would silence this.
        showStatusMessage(runtime, Message::QZERRLEI);
        runtime.writeLineAndSpeak(platform::displayName(attachment.path));
    };
    const auto keepAlive = [&](std::size_t) {
        runtime.console.pumpMessages();
        return true;
    };
    const auto written = writePreparedLetter(runtime.files, std::move(file), draft, runtime.console.localTime(),
                                             {sayLeftOut, keepAlive});
    runtime.console.flushKeyboard();
    return written;
}

bool wantsPersonalCopy(Client& client) {
    // The settings can turn the copy on but not off: once they ask for it, the mark stays set for
    // the letters that follow.
    if (runtime::setAndNotCapitalN(client.runtime.settingsFile.readOrbeloIni(clientSection, "COPIAPESSOAL")))
        client.personalCopyMark = true;
    return client.personalCopyMark;
}

std::optional<std::string> prepareOutgoingLetter(Client& client, Draft draft, std::string_view bodyFile) {
    auto file = createLetterFile(client.files, client.naming(client.preparedNameCounter), client.settings.sendDirectory,
                                 preparedExtension);
    // This message comes on top of the general failure below, so a NotFound shows three messages
    // in all.
    if (file.failedWith(Error::NotFound))
        showStatusMessage(client, Message::QZERRCNF);
    if (!file)
        return reportFailure(client, Message::QZERRGER);
    auto body = client.files.readFile(bodyFile);
    if (!body)
        return reportFailure(client, Message::QZARQSUM);

    draft.text = *std::move(body);
    draft.sender = {client.settings.senderName, client.settings.senderAddress, client.settings.replyToAddress};
    draft.hasPersonalCopy = wantsPersonalCopy(client);
    if (!draft.mimeBoundary.empty())
        showStatusMessage(client, Message::QZMOMENT);
    // Taken before the file is moved into the builder, after which it can no longer be asked for
    // its path.
    auto path = file->path();
    if (!buildLetter(client, *std::move(file), draft))
        return reportFailure(client, Message::QZERRGER);
    showStatusMessage(client, Message::QZCARPRP);
    return path;
}

} // namespace quelmar::mail
