#pragma once

#include "platform/file_system.h"

#include <string>
#include <string_view>

// Every letter is one file. Its extension tells its kind, and an "M" before the extension that it has been read.

namespace quelmar::mail {

constexpr std::string_view receivedExtension = ".QEL";
constexpr std::string_view preparedExtension = ".CPR";
constexpr std::string_view transmittedExtension = ".ENV";

/// Each has the value of the key that chooses it.
enum class LetterKind : char {
    Received = 'F', ///< read or not
    Unread = 'N',
    Read = 'L',
    Prepared = 'P',
    Transmitted = 'T',
};

/// These kinds lie in the receive directory, the others in the send directory.
constexpr bool isReceivedKind(LetterKind kind) {
    return kind != LetterKind::Prepared && kind != LetterKind::Transmitted;
}

/// By the name alone, in any case.
bool isLetterOfKind(std::string_view fileName, LetterKind kind);

/// The name is one that a letter folder's list takes for a letter of some kind: no other file may have it there.
bool isLetterFileName(std::string_view fileName);

/// 0 when the folder can't be listed.
int countLettersOfKind(const platform::FileSystem& files, std::string_view folder, LetterKind kind);

/// What is left of a configuration's name when only ASCII letters, digits, "-" and "_" are kept.
std::string buildFileNamePrefix(std::string_view configurationName);

/// The file-name prefix that a letter's name was made with: "Casa" of "Casa_20240105H142233E7M.QEL". Empty for a name
/// made without one (no configuration, the old style) or by hand.
std::string_view configurationPrefixOf(std::string_view fileName);

/// The letter was made in the configuration of that file-name prefix, in any case: "Ana_..." is not one of "An", nor
/// "Ana2_..." one of "Ana".
bool isLetterOfConfiguration(std::string_view fileName, std::string_view prefix);

/// A prepared letter goes out through the account of the configuration that it was written in, and one whose name
/// tells of none through whichever is in force. Another configuration's letter waits for it.
bool isLetterToSendIn(std::string_view fileName, std::string_view prefix);

/// What a new letter's name is made of: "Conta_20240105H142233E7.QEL", or in the old style just "7.QEL".
/// Make one for each use, so that it has the present time and settings.
struct LetterNaming {
    bool oldStyleFileNames;
    std::string fileNamePrefix;
    platform::Timestamp now;
    int& counter; ///< lasts for the run, and is left one past the number used
};

/// The path of a file that `folder` doesn't hold, neither read nor unread. The suffix is an extension, with an "M" in
/// front for a read letter. Fails with `NotFound` when the folder can't be entered.
Result<std::string> makeUniqueLetterFileName(const platform::FileSystem& files, const LetterNaming& naming,
                                             std::string_view folder, std::string_view suffix);

/// Creates a file under such a name. No other file is replaced, even if a second program picks the same name.
Result<platform::OutputFile> createLetterFile(const platform::FileSystem& files, const LetterNaming& naming,
                                              std::string_view folder, std::string_view suffix);

/// A file for a letter that is on its way: in `folder`, where the name can be given without copying, but hidden from
/// every list, so that a letter that never arrives whole is never taken for one. Removed unless it is committed.
Result<platform::OutputFile> createIncomingLetterFile(const platform::FileSystem& files, std::string_view folder);

/// Gives a committed incoming letter file a new letter's name, as `createLetterFile` would, and gives its path. No
/// other file is replaced. A file that can't be named is removed.
Result<std::string> nameIncomingLetterFile(const platform::FileSystem& files, const LetterNaming& naming,
                                           std::string_view folder, std::string_view suffix,
                                           std::string_view incomingPath);

/// The bare name holds "M.". This decides which way the mark is toggled.
bool hasReadMark(std::string_view fileName);

/// The bare name that the letter has with its mark the other way round: "x.QEL" and "xM.QEL" are twins.
std::string getReadMarkTwin(std::string_view fileName);

enum class ReadMark { Unread, Read };

/// Renames "x.QEL" to "xM.qel", or "xM.qel" to "x.qel", and gives the letter's bare name afterwards. When that name is
/// taken the letter gets a new one. A letter that is marked so already is left alone.
Result<std::string> renameForReadMark(const platform::FileSystem& files, const LetterNaming& naming,
                                      std::string_view folder, std::string_view fileName, ReadMark mark);

} // namespace quelmar::mail
