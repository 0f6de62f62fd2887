#pragma once

#include "mail/compose/address_list.h"
#include "mail/compose/original_words.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::mail {

/// Each has the value of the key that chooses it.
enum class AttachmentKind : char {
    QuotedPrintable = 'I',
    Unchanged = 'N',
    Base64 = 'M',
    Uuencode = 'U',
};

struct Attachment {
    std::string path;
    std::string_view type; ///< as the table of content types gives it
    AttachmentKind kind;   ///< a wish: a file that this kind would damage goes as base64
};

constexpr std::size_t maxAttachments = 30;

struct Sender {
    std::string name;
    std::string address;
    std::string replyToAddress;
};

/// The letters for a list of people spell a few header lines in their own way, and send HTML unencoded.
enum class LetterStyle { Personal, Bulk };

/// All that goes into one outgoing letter.
struct Draft {
    LetterStyle style = LetterStyle::Personal;
    Sender sender;
    std::string recipient;
    OriginalWords recipientWords;
    AddressList carbonCopyList;
    AddressList blindCopyList;
    std::vector<OriginalWords> copyWords; ///< of copy entries that came from the address book
    bool hasPersonalCopy = false;         ///< the sender gets the letter too
    std::string subject;
    OriginalWords subjectWords;

    std::string_view textType = "text/plain";
    std::string text; ///< UTF-8 when it is valid as such, else Latin-1

    /// Empty for a letter of one part, which has neither of the following.
    std::string mimeBoundary;
    std::vector<std::string> carriedParts; ///< of another letter, each with its header and its own encoding
    std::vector<Attachment> attachments;

    /// Gives the letter a random boundary, unless it has one.
    void makeMimeBoundary();

    /// Puts the entry at the front of `list`, which is one of the two copy lists, with what `words` say of it when it
    /// was taken from their text. Answers false, and adds nothing, when the letter goes to that address already.
    bool addAddressEntry(AddressList& list, std::string_view entry, const OriginalWords& words = {});

    /// A copy entry in the words of the address book's entry, when that has some beyond Latin-1.
    std::optional<std::string> copyInOwnWords(std::string_view entry) const;
};

} // namespace quelmar::mail
