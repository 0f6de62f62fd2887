/*
 * Turns a prepared letter into a transmitted one by renaming it within its folder, and keeps an
 * INI list of letters that a server already took. The three list methods find an entry through the
 * same key, built from the file's data.
 */
#include "mail/send/sent_letters.h"

#include "platform/path.h"
#include "text/strings.h"

#include <tuple>

namespace quelmar::mail {
namespace {

constexpr std::string_view strandedFileName = "ENVIADAS.INI";
constexpr std::string_view strandedSection = "ENVIADAS";

// Identity 7, size 120 and a time count of 5000 give "7-120-5000". The name takes no part, so a
// renamed letter is still found, while a changed size or time makes another key.
std::string keyOf(const platform::FileInfo& letter) {
    return text::concat(std::to_string(letter.identity), "-", std::to_string(letter.size), "-",
                        std::to_string(letter.modified.time_since_epoch().count()));
}

} // namespace

Result<> keepAsTransmitted(const platform::FileSystem& files, const LetterNaming& naming, std::string_view path) {
    const auto newPath = makeUniqueLetterFileName(files, naming, platform::folderOf(path), transmittedExtension);
    if (!newPath)
        return newPath.error();
    const auto renamed = files.rename(path, *newPath);
    if (renamed)
        std::ignore = files.setModified(*newPath, naming.now); // Some file systems refuse it, and no harm is done.
    return renamed;
}

StrandedLetters::StrandedLetters(const platform::FileSystem& files) : list_(files, strandedFileName) {}

bool StrandedLetters::contains(const platform::FileInfo& letter) const {
    return list_.read().value(strandedSection, keyOf(letter)).has_value();
}

Result<> StrandedLetters::add(const platform::FileInfo& letter) {
    return list_.write(strandedSection, keyOf(letter), letter.name);
}

Result<> StrandedLetters::remove(const platform::FileInfo& letter) {
    return list_.edit([&](platform::IniDocument& list) { list.removeKey(strandedSection, keyOf(letter)); });
}

} // namespace quelmar::mail
