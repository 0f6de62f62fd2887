/*
 * Turns a list of people into separate letters, each with its own greeting and numbered file.
 * listPeople picks the usable lines out of the bytes, withGreeting takes one such line and sets
 * its name above the text, and createNumberedLetter opens the next output file. The caller keeps
 * the counter between calls.
 */
#include "mail/compose/people_list.h"

#include "mail/mime/content_types.h"
#include "mail/store/letter_files.h"
#include "platform/path.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

/// The words of the quoted name, without the backslashes that hide its quotes (RFC 5322, 3.2.4), as the address book
/// shows them; or the whole line when it has none.
std::string nameOf(std::string_view person) {
    const auto open = person.find('"');
    // The closing quote is sought backwards from the last '<', so a quote inside the address isn't
    // taken for it.
    const auto close = person.rfind('"', person.rfind('<'));
    // A lone quote is found by both searches at the same place, and the whole line is given.
    if (close == std::string_view::npos || close <= open)
        return std::string(person);
    std::string name;
    // A backslash is dropped and the character after it taken as it is, except just before the
    // closing quote, where the backslash itself stays.
    for (auto at = open + 1; at < close; ++at)
        name += person[at] == '\\' && at + 1 < close ? person[++at] : person[at];
    return name;
}

} // namespace

std::vector<std::string> listPeople(std::string_view listBytes) {
    const auto list = text::editedTextToUtf8(listBytes);
    std::vector<std::string> people;
    for (const auto line : text::splitLines(list))
        if (!line.empty() && (line.front() == '"' || text::isAsciiLetter(line.front())))
            people.emplace_back(line);
    return people;
}

bool isGreetedList(std::string_view listPath) {
    const auto name = platform::fileNameOf(listPath);
    return name == "homens.ini" || name == "mulheres.ini";
}

std::string withGreeting(std::string_view greeting, std::string_view person, std::string_view textBytes) {
    return text::concat(text::convertLatin1ToUtf8(text::concat("    ", greeting, " ")), nameOf(person), ":\n\n",
                        text::editedTextToUtf8(textBytes));
}

std::string_view getMimeTypeForAttachment(std::string_view fileName) {
    const auto end = fileName.substr(fileName.size() - std::min<std::size_t>(fileName.size(), 4));
    // Without a dot, rfind gives npos and npos + 1 is 0, so "app.class" is looked up as "LASS".
    const auto key = text::upperCaseAscii(end.substr(end.rfind('.') + 1));
    return key == "ODT" ? unknownMimeType : getMimeTypeForKey(key);
}

Result<platform::OutputFile> createNumberedLetter(const platform::FileSystem& files, std::string_view folder,
                                                  int& lastNumber) {
    if (!files.isDirectoryAccessible(folder))
        return Error::NotFound;
    for (;;) {
        const auto name = text::concat(std::to_string(++lastNumber), preparedExtension);
        // Only a taken name leads to the next number. Any other failure is returned, with
        // `lastNumber` already advanced.
        if (auto letter = files.createNew(platform::joinPath(folder, name)); !letter.failedWith(Error::AlreadyExists))
            return letter;
    }
}

} // namespace quelmar::mail
