#pragma once

#include "mail/store/letter_files.h"

#include <string>
#include <string_view>

// Copying and moving letter files. A failure leaves no part of a copy behind, and the file that was to be replaced
// stays whole. `NotFound` always means the source.

namespace quelmar::mail {

/// Where the two commands that empty a letter list put the letters. Deleted letters go to the second,
/// unless DIRLIXEIRA names another.
constexpr std::string_view trashFolder = R"(c:\lixeira)";
constexpr std::string_view recyclerFolder = R"(c:\recycler)";

/// What becomes of a file that already has the destination's name. To keep it is to fail with `AlreadyExists`.
enum class Existing { Keep, Replace };

Result<platform::OutputFile> createFile(const platform::FileSystem& files, std::string_view path, Existing existing);

Result<> copyFileKeepingDate(const platform::FileSystem& files, std::string_view source, std::string_view destination,
                             Existing existing);

enum class Original { Erased, Kept };

/// The source goes only when the destination is on the disk. It is `Kept` when it can't be erased, and then no new
/// copy is left: the letter stays where it was, and only where it was. A copy that replaced a file stays.
Result<Original> moveFileKeepingDate(const platform::FileSystem& files, std::string_view source,
                                     std::string_view destination, Existing existing);

/// A path in `folder` for a copy that can't have the letter's own name. It keeps the read mark and the extension.
Result<std::string> makeNameForCopy(const platform::FileSystem& files, const LetterNaming& naming,
                                    std::string_view folder, std::string_view fileName);

/// An older letter of the same name stays there, and this one gets a new name.
Result<> moveToRecycleBin(const platform::FileSystem& files, const LetterNaming& naming, std::string_view recycleFolder,
                          std::string_view path);

/// Copies a prepared letter to a new transmitted one, and any other to a new prepared one, dated now.
/// Fails with `ReadFailed` or `WriteFailed`.
Result<> copyToOutbox(const platform::FileSystem& files, const LetterNaming& naming, std::string_view sendDirectory,
                      std::string_view path);

} // namespace quelmar::mail
