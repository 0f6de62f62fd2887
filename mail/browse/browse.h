#pragma once

#include "mail/browse/browse_kind.h"
#include "mail/client.h"
#include "mail/dialogue/speaking.h"
#include "mail/store/letter_list.h"
#include "runtime/widgets/pick_list.h"

#include <optional>
#include <string>
#include <vector>

namespace quelmar::mail {

/// The letters of one folder on the screen, and where the user is among them. The browse commands act on it.
class Browse {
public:
    /// Places in `letters`, in ascending order.
    using Indexes = std::vector<std::size_t>;

    /// Lists the folder; nothing is shown yet.
    Browse(Client& owner, BrowseKind listed);
    Browse(const Browse&) = delete;

    /// So that it can be passed to whatever only shows, speaks and asks.
    operator Runtime&() const { return client; }

    bool isOfReceived() const { return isReceivedKind(kind.letters); }

    /// Clears the screen.
    void showHeader() const;

    /// Shows the list from its first letter, and says how many it has.
    void restart();

    /// Lets the user move and mark, and returns the key of a command, in upper case. There is then a current letter.
    Key readCommandKey(bool speakOnEntry);

    /// False after the first letter was removed: the user is then before the list, and Down leads to the next letter.
    bool hasCurrent() const { return list_.currentItem().has_value(); }
    std::size_t current() const { return list_.currentItem().value_or(0); }
    void moveTo(std::size_t index) { list_.moveTo(index); }

    std::string currentFileName() const { return letters[current()].letter->fileName; }
    std::string currentPath() const { return letters.pathOf(current()); }

    /// With its header fields. When they can't be read, that is said and they are empty.
    const TCarta& currentLetter();

    /// The sender of a received letter, the recipient of any other.
    const std::string& correspondentOf(const TCarta& letter) const { return isOfReceived() ? letter.from : letter.to; }

    Indexes allLetters() const;
    Indexes markedLetters() const;
    const runtime::PickList& pickList() const { return list_; }

    /// Takes letters out of the list, and goes to the last one that stays at or before `anchor`.
    void removeLetters(const std::vector<bool>& leaving, std::size_t anchor);

    /// No further key is read. Another browse may follow.
    void end(std::optional<BrowseKind> next);
    bool hasEnded() const { return hasEnded_; }
    std::optional<BrowseKind> nextKind() const { return nextKind_; }

    Client& client;
    const BrowseKind kind;
    LetterList letters;

private:
    void fillBrowsePickList();
    void takeNamesChangedMeanwhile();
    void describeListItem(std::size_t index, runtime::PickItem& item);

    runtime::PickList list_;
    bool hasEnded_ = false;
    std::optional<BrowseKind> nextKind_;
};

/// The value, or "NULO" for a blank one.
std::string_view orNull(std::string_view value);

/// The name of `"Ana" <ana@x>`, or the address when it stands alone.
std::string shortCorrespondent(std::string_view address);

} // namespace quelmar::mail
