#include "mail/store/letter_copies.h"

#include "platform/path.h"
#include "text/strings.h"

#include <array>
#include <tuple>

namespace quelmar::mail {
namespace {

constexpr std::size_t blockSize = 56 * 1024;

Result<> copyAndCommit(platform::InputFile& source, platform::OutputFile& copy) {
    std::array<char, blockSize> buffer;
    while (copy.status()) {
        const auto block = source.read(buffer);
        if (!block)
            return block.error();
        if (block->empty())
            break;
        copy.write(*block);
    }
    return copy.commit();
}

} // namespace

Result<platform::OutputFile> createFile(const platform::FileSystem& files, std::string_view path, Existing existing) {
    return existing == Existing::Replace ? files.replace(path) : files.createNew(path);
}

Result<> copyFileKeepingDate(const platform::FileSystem& files, std::string_view source, std::string_view destination,
                             Existing existing) {
    auto input = files.open(source);
    if (!input)
        return input.error();
    auto copy = createFile(files, destination, existing);
    if (!copy)
        return copy.error() == Error::NotFound ? Error::WriteFailed : copy.error();
    if (const auto info = files.info(source))
        copy->setModified(info->modified);
    return copyAndCommit(*input, *copy);
}

Result<Original> moveFileKeepingDate(const platform::FileSystem& files, std::string_view source,
                                     std::string_view destination, Existing existing) {
    // Within one disk this is all that it takes, and it needs no free space.
    if (files.rename(source, destination))
        return Original::Erased;
    if (!files.canRemove(source))
        return files.exists(source) ? Result<Original>(Original::Kept) : Error::NotFound;
    if (const auto copied = copyFileKeepingDate(files, source, destination, existing); !copied)
        return copied.error();
    if (files.remove(source))
        return Original::Erased;
    if (existing == Existing::Keep) // taken back
        std::ignore = files.remove(destination);
    return Original::Kept;
}

Result<std::string> makeNameForCopy(const platform::FileSystem& files, const LetterNaming& naming,
                                    std::string_view folder, std::string_view fileName) {
    const auto suffix = text::concat(hasReadMark(fileName) ? "M" : "", platform::extensionOf(fileName));
    auto path = makeUniqueLetterFileName(files, naming, folder, suffix);
    if (!path)
        return Error::WriteFailed;
    return path;
}

Result<> moveToRecycleBin(const platform::FileSystem& files, const LetterNaming& naming, std::string_view recycleFolder,
                          std::string_view path) {
    const auto fileName = platform::fileNameOf(path);
    Result<std::string> destination = platform::joinPath(recycleFolder, fileName);
    if (files.isSameFile(platform::folderOf(path), recycleFolder))
        return Error::WriteFailed;
    if (files.exists(*destination))
        destination = makeNameForCopy(files, naming, recycleFolder, fileName);
    if (!destination)
        return destination.error();

    const auto original = moveFileKeepingDate(files, path, *destination, Existing::Keep);
    if (!original)
        return original.error();
    return *original == Original::Erased ? Result<>() : Error::WriteFailed;
}

Result<> copyToOutbox(const platform::FileSystem& files, const LetterNaming& naming, std::string_view sendDirectory,
                      std::string_view path) {
    auto source = files.open(path);
    if (!source)
        return Error::ReadFailed;
    const auto extension = isLetterOfKind(path, LetterKind::Prepared) ? transmittedExtension : preparedExtension;
    auto copy = createLetterFile(files, naming, sendDirectory, extension);
    if (!copy)
        return Error::WriteFailed;
    const auto copied = copyAndCommit(*source, *copy);
    return copied.failedWith(Error::DiskFull) ? Error::WriteFailed : copied;
}

} // namespace quelmar::mail
