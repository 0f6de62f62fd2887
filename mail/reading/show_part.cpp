/*
 * Picks a reader for one part of a letter and runs it on a scratch copy. showPart splits text from
 * the rest; showTextPart then goes by the part's file name first and its type second, so a
 * document's name outweighs its type. The way chosen also decides the form in which the part is
 * written out: plain bytes, HTML or text. Programs run from the letter's folder, and
 * withScratchCopy turns the visit into the result.
 */
#include "mail/reading/show_part.h"

#include "mail/dialogue/outside_programs.h"
#include "mail/mime/content_types.h"
#include "mail/reading/editor.h"
#include "mail/reading/open_part.h"
#include "mail/reading/part_files.h"
#include "mail/reading/quoting.h"
#include "platform/path.h"
#include "text/strings.h"

#include <tuple>

namespace quelmar::mail {
namespace {

using runtime::Argument;

bool hasType(const TEstrutura& leaf, std::string_view type) {
    return text::equalsIgnoringCase(getPartTypeText(leaf), type);
}

/// Converting a picture or a PDF as if it were text would spoil it for a reader that can show it.
bool holdsText(const TEstrutura& leaf) {
    const auto isTextType = [](std::string_view type) { return text::startsWithIgnoringCase(type, "text/"); };
    const auto type = getPartTypeText(leaf);
    const auto name = getPartFileName(leaf);
    // The file name helps when the declared type is no text, as with "application/octet-stream".
    // Without a dot there is no extension to go by.
    return isPlainText(leaf) || isTextType(type) || text::startsWithIgnoringCase(type, "multipart/") ||
           (text::contains(name, '.') && isTextType(getMimeTypeForFileName(name)));
}

ProgramVisit runReader(const Reading& reading, std::string_view program, const std::vector<Argument>& parameters) {
    return runAndWait(reading.client, program, reading.folder, parameters);
}

/// The family's own editor has a switch for reading.
ProgramVisit readInEditor(const Reading& reading, const std::string& path) {
    const auto editor = getEditorProgram(reading.client);
    // Upper-casing lets the program be recognised in whatever case and folder it was set.
    if (text::contains(text::upperCaseAscii(editor), "ESCREVIX.EXE"))
        return runReader(reading, editor, {Argument::text("/L"), Argument::file(path)});
    return runReader(reading, editor, {Argument::file(path)});
}

/// The editor may leave the document's text beside it.
Shown showDocument(const Reading& reading, const TEstrutura& leaf, std::string_view extension) {
    const auto& files = reading.client.files;
    return withScratchCopy(reading, leaf, PartForm::Bytes, text::concat("$", extension), [&](const std::string& path) {
        // For a copy that ends in "$.doc", this is the same path with "$.txt".
        const auto leftover = path.substr(0, path.rfind('.')) + ".txt";
        // Looked up before the editor runs, since afterwards a file that was already there
        // couldn't be told from one that the editor made.
        const bool wasThere = files.exists(leftover);
        const auto visit = readInEditor(reading, path);
        if (!wasThere)
            eraseWhenDone(reading.client, visit, leftover);
        return visit;
    });
}

Shown showHtml(const Reading& reading, const TEstrutura& leaf, std::string_view scratchName) {
    return withScratchCopy(reading, leaf, PartForm::Html, scratchName, [&](const std::string& path) {
        return runReader(reading, reading.client.storage.read("LEITORHTML"), {Argument::file(path)});
    });
}

} // namespace

Shown showPart(const Reading& reading, const TEstrutura& leaf, bool asText) {
    if (asText || isPlainText(leaf) || hasType(leaf, "text/html"))
        return showTextPart(reading, leaf, false);
    return openNonTextPart(reading, leaf, false);
}

Shown showTextPart(const Reading& reading, const TEstrutura& leaf, bool useEditor) {
    const auto name = getPartFileName(leaf);
    if (isDocumentName(name))
        return showDocument(reading, leaf, platform::extensionOf(name));
    if (hasType(leaf, "text/html"))
        return showHtml(reading, leaf, "$.html");
    if (hasType(leaf, "text/htm"))
        return showHtml(reading, leaf, "$.htm");

    // A part goes out as bytes when neither its type nor its name speaks of text; `asText` can
    // bring such a part here.
    const auto form = holdsText(leaf) ? PartForm::Text : PartForm::Bytes;
    return withScratchCopy(reading, leaf, form, name, [&](const std::string& path) {
        if (useEditor)
            return readInEditor(reading, path);
        return runReader(reading, reading.client.storage.read("LEITOR"), {Argument::file(path)});
    });
}

} // namespace quelmar::mail
