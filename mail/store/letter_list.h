#pragma once

#include "mail/mime/letter_records.h"
#include "mail/progress.h"
#include "mail/store/letter_files.h"
#include "platform/file_system.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::mail {

/// Texts are compared without regard to case or accents.
enum class SortKey {
    FileDate, ///< the order of arrival
    Size,
    Date, ///< the Date field
    Subject,
    From,
    To,
    MessageId,
};

/// The letters of one folder, as letter nodes without parts, counted from 0.
/// An entry begins with what the folder tells of its file, and gets its header fields when they are asked for.
class LetterList {
public:
    /// Lists every letter of this kind, in the order of their names; with a `fileNamePrefix`, only the letters of that
    /// configuration (`isLetterOfConfiguration`). A folder that can't be listed has none.
    LetterList(const platform::FileSystem& files, std::string_view folder, LetterKind kind,
               std::string_view fileNamePrefix = {});

    const std::string& folder() const { return folder_; }
    std::size_t size() const { return letters_.size(); }
    bool empty() const { return letters_.empty(); }

    TEstrutura& operator[](std::size_t index) { return letters_[index]; }
    const TEstrutura& operator[](std::size_t index) const { return letters_[index]; }
    auto begin() { return letters_.begin(); }
    auto end() { return letters_.end(); }
    auto begin() const { return letters_.begin(); }
    auto end() const { return letters_.end(); }

    std::string pathOf(std::size_t index) const;
    std::uint64_t totalSize() const;

    /// Reads the header from the file's first blocks, unless it has been read. After a failure the entry is unchanged.
    Result<> loadLetterHeader(std::size_t index);

    /// Reads the header, date and size anew, after the file was edited or the entry given another `fileName`.
    Result<> reloadLetterHeader(std::size_t index);

    /// Loads every header that it can. The failure is `Cancelled`, or else that of a letter that couldn't be read.
    Result<> loadLetterHeaders(const Progress& progress = ignoreProgress);

    /// Ascending; letters with equal keys keep their order. A key from the header is read from each file, without
    /// loading the entry's header, and may fail as `loadLetterHeaders` does. Only cancelling leaves the list unsorted:
    /// a letter that couldn't be read sorts first.
    Result<> sortLetters(SortKey key, const Progress& progress = ignoreProgress);

    /// Reverses one letter's read mark, and tells which it has now.
    Result<ReadMark> toggleReadMark(std::size_t index, const LetterNaming& naming);

    /// Gives every letter the reverse of the first one's mark. Stops at the first that can't be renamed.
    Result<ReadMark> toggleAllReadMarks(const LetterNaming& naming, const Progress& progress = ignoreProgress);

    /// Only the entry goes; its file stays.
    void removeLetterFromList(std::size_t index);

    /// Removes, in one pass, each entry whose flag is set. There is a flag for every entry.
    void removeLettersFromList(const std::vector<bool>& leaving);

private:
    Result<> readHeader(std::size_t index, platform::FileInfo file);
    void takeHeader(std::size_t index, TEstrutura node, platform::FileInfo file);
    Result<std::string> readField(std::size_t index, std::string TCarta::*field) const;
    Result<> sortByHeader(SortKey key, const Progress& progress);
    Result<> setReadMark(std::size_t index, ReadMark mark, const LetterNaming& naming);
    ReadMark reversedMarkOf(std::size_t index) const;

    const platform::FileSystem* files_;
    std::string folder_;
    std::vector<TEstrutura> letters_;
};

} // namespace quelmar::mail
