#pragma once

#include "mail/store/letter_files.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"

#include <string_view>

namespace quelmar::mail {

/// Makes a prepared letter a transmitted one of its folder, dated `naming.now`. It is renamed, not copied, so this
/// needs no room on the disk and at no moment is the letter both or neither.
Result<> keepAsTransmitted(const platform::FileSystem& files, const LetterNaming& naming, std::string_view path);

/// The letters that a server took, but that could not be taken out of the outbox afterwards. The list is kept with the
/// settings, so that not even a later run sends them again. A letter that is changed is a new one.
class StrandedLetters {
public:
    explicit StrandedLetters(const platform::FileSystem& files);

    bool contains(const platform::FileInfo& letter) const;
    Result<> add(const platform::FileInfo& letter);
    Result<> remove(const platform::FileInfo& letter);

private:
    platform::IniFile list_;
};

} // namespace quelmar::mail
