/*
 * Finds or creates the file in which a letter's text is edited. The two creating functions pass a
 * newly opened file through fill, which marks it as the client's own, while findTextFile only
 * works out a path and touches no content.
 */
#include "mail/compose/text_file.h"

#include "mail/store/file_facts.h"
#include "platform/path.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

Result<TextFile> fill(Result<platform::OutputFile> file, std::string_view content) {
    if (!file)
        return file.error();
    file->write(content);
    // The one place where a failed write shows, since nothing is checked after write itself.
    if (const auto written = file->commit(platform::Sync::Later); !written)
        return written.error();
    return TextFile{file->path(), true};
}

std::string locate(const platform::FileSystem& files, std::string_view sendDirectory, std::string_view name) {
    const auto path = platform::pathFrom(files.startDirectory(), name);
    // A name with a folder stays relative to the start directory even when no such file exists.
    return platform::hasFolder(name) || files.canOpenFile(path) ? path : platform::joinPath(sendDirectory, name);
}

} // namespace

Result<TextFile> createScratchText(const platform::FileSystem& files, std::string_view sendDirectory,
                                   std::string_view content) {
    if (!files.isDirectoryAccessible(sendDirectory))
        return Error::NotFound;
    const auto usual = platform::joinPath(sendDirectory, scratchName);
    return fill(files.exists(usual) ? files.createUnique(sendDirectory, "$", ".$") : files.createNew(usual), content);
}

Result<TextFile> createTemporaryText(const platform::FileSystem& files, std::string_view content) {
    return fill(files.createUnique(files.temporaryDirectory(), "QEL", ".txt"), content);
}

TextFile findTextFile(const platform::FileSystem& files, std::string_view sendDirectory, std::string_view name) {
    if (name == scratchName)
        return {platform::joinPath(sendDirectory, name), true};
    const auto path = locate(files, sendDirectory, name);
    // The name as typed is tried in both folders first, so "carta" in the send directory wins over
    // "carta.txt" in the start directory.
    if (hasFileExtension(name) || files.canOpenFile(path))
        return {path};
    return {locate(files, sendDirectory, text::concat(name, ".txt"))};
}

} // namespace quelmar::mail
