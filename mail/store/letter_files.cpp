#include "mail/store/letter_files.h"

#include "platform/path.h"
#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>
#include <tuple>

namespace quelmar::mail {
namespace {

using platform::joinPath;
using text::twoDigits;

constexpr std::string_view readSuffix = "M.qel";

/// What `makeStem` puts between the prefix and the counter: "_", the date, "H", the time and "E".
constexpr std::string_view stampPattern = "_########H######E";

std::string_view extensionFor(LetterKind kind) {
    if (isReceivedKind(kind))
        return receivedExtension;
    return kind == LetterKind::Prepared ? preparedExtension : transmittedExtension;
}

std::string_view stemOf(std::string_view fileName) {
    return fileName.substr(0, fileName.rfind('.'));
}

std::string makeDateStamp(const platform::LocalTime& now) {
    return text::concat(std::to_string(now.year), twoDigits(now.month), twoDigits(now.day));
}

std::string makeTimeStamp(const platform::LocalTime& now) {
    return text::concat("H", twoDigits(now.hour), twoDigits(now.minute), twoDigits(now.second), "E");
}

std::string makeStem(const LetterNaming& naming) {
    if (naming.oldStyleFileNames)
        return {};
    const auto now = platform::toLocalTime(naming.now);
    const auto& prefix = naming.fileNamePrefix;
    return text::concat(prefix, prefix.empty() ? "" : "_", makeDateStamp(now), makeTimeStamp(now));
}

/// In a folder that is there.
std::string findFreeLetterFileName(const platform::FileSystem& files, const LetterNaming& naming,
                                   std::string_view folder, std::string_view suffix) {
    const auto stem = makeStem(naming);
    for (;;) {
        const auto name = text::concat(stem, std::to_string(naming.counter++), suffix);
        auto path = joinPath(folder, name);
        if (!files.exists(path) && !files.exists(joinPath(folder, getReadMarkTwin(name))))
            return path;
    }
}

} // namespace

bool isLetterOfKind(std::string_view fileName, LetterKind kind) {
    if (!text::endsWithIgnoringCase(fileName, extensionFor(kind)))
        return false;
    const bool isRead = text::endsWithIgnoringCase(stemOf(fileName), "M");
    return kind != (isRead ? LetterKind::Unread : LetterKind::Read);
}

bool isLetterFileName(std::string_view fileName) {
    return isLetterOfKind(fileName, LetterKind::Received) || isLetterOfKind(fileName, LetterKind::Prepared) ||
           isLetterOfKind(fileName, LetterKind::Transmitted);
}

int countLettersOfKind(const platform::FileSystem& files, std::string_view folder, LetterKind kind) {
    const auto names = files.listNames(folder).valueOr({});
    return static_cast<int>(std::ranges::count_if(names, [&](const auto& name) { return isLetterOfKind(name, kind); }));
}

std::string buildFileNamePrefix(std::string_view configurationName) {
    std::string prefix(configurationName);
    std::erase_if(prefix, [](char c) { return !text::isAsciiLetter(c) && !text::isDigit(c) && c != '-' && c != '_'; });
    return prefix;
}

std::string_view configurationPrefixOf(std::string_view fileName) {
    auto stem = stemOf(fileName);
    if (text::endsWithIgnoringCase(stem, "M"))
        stem.remove_suffix(1);
    const auto counterStart = stem.find_last_not_of("0123456789") + 1;
    if (counterStart == stem.size() || counterStart <= stampPattern.size())
        return {};
    const auto prefixEnd = counterStart - stampPattern.size();
    const auto stamp = stem.substr(prefixEnd, stampPattern.size());
    const bool isStamp = std::ranges::equal(stamp, stampPattern, [](char c, char pattern) {
        return pattern == '#' ? text::isDigit(c) : text::upperCaseAscii(c) == pattern;
    });
    return isStamp ? stem.substr(0, prefixEnd) : std::string_view();
}

bool isLetterOfConfiguration(std::string_view fileName, std::string_view prefix) {
    return !prefix.empty() && text::equalsIgnoringCase(configurationPrefixOf(fileName), prefix);
}

bool isLetterToSendIn(std::string_view fileName, std::string_view prefix) {
    return configurationPrefixOf(fileName).empty() || isLetterOfConfiguration(fileName, prefix);
}

Result<std::string> makeUniqueLetterFileName(const platform::FileSystem& files, const LetterNaming& naming,
                                             std::string_view folder, std::string_view suffix) {
    if (!files.isDirectoryAccessible(folder))
        return Error::NotFound;
    return findFreeLetterFileName(files, naming, folder, suffix);
}

Result<platform::OutputFile> createLetterFile(const platform::FileSystem& files, const LetterNaming& naming,
                                              std::string_view folder, std::string_view suffix) {
    for (;;) {
        const auto path = makeUniqueLetterFileName(files, naming, folder, suffix);
        if (!path)
            return path.error();
        if (auto file = files.createNew(*path); !file.failedWith(Error::AlreadyExists))
            return file;
    }
}

Result<platform::OutputFile> createIncomingLetterFile(const platform::FileSystem& files, std::string_view folder) {
    return files.createHidden(folder);
}

Result<std::string> nameIncomingLetterFile(const platform::FileSystem& files, const LetterNaming& naming,
                                           std::string_view folder, std::string_view suffix,
                                           std::string_view incomingPath) {
    for (;;) {
        auto path = findFreeLetterFileName(files, naming, folder, suffix); // the folder holds the incoming file
        const auto renamed = files.rename(incomingPath, path);
        if (renamed)
            return path;
        if (!renamed.failedWith(Error::AlreadyExists)) {
            std::ignore = files.remove(incomingPath);
            return renamed.error();
        }
    }
}

bool hasReadMark(std::string_view fileName) {
    return text::contains(fileName, "M.");
}

std::string getReadMarkTwin(std::string_view fileName) {
    const auto stem = stemOf(fileName);
    const auto extension = fileName.substr(stem.size());
    return hasReadMark(fileName) ? text::concat(stem.substr(0, stem.size() - 1), extension)
                                 : text::concat(stem, "M", extension);
}

Result<std::string> renameForReadMark(const platform::FileSystem& files, const LetterNaming& naming,
                                      std::string_view folder, std::string_view fileName, ReadMark mark) {
    const bool marks = mark == ReadMark::Read;
    if (hasReadMark(fileName) == marks)
        return std::string(fileName);

    const auto suffix = marks ? readSuffix : platform::extensionOf(fileName);
    auto newName = marks ? text::concat(stemOf(fileName), suffix) : getReadMarkTwin(fileName);
    for (;;) {
        // "M.QEL" without its mark would be a hidden file, which no list shows.
        const auto renamed = newName.starts_with('.')
                                 ? Error::AlreadyExists
                                 : files.rename(joinPath(folder, fileName), joinPath(folder, newName));
        if (renamed)
            return newName;
        if (renamed.error() != Error::AlreadyExists)
            return renamed.error();
        const auto unique = makeUniqueLetterFileName(files, naming, folder, suffix);
        if (!unique)
            return unique.error();
        newName = platform::fileNameOf(*unique);
    }
}

} // namespace quelmar::mail
