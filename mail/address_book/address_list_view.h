#pragma once

#include "mail/dialogue/speaking.h"
#include "runtime/widgets/pick_list.h"

#include <functional>
#include <string>

namespace quelmar::mail {

/// A list of addresses down to row 21, with the keys that the address book and the copy lists have in common:
/// counting, searching, help, the time and the date, and a letter or digit that goes to the next item so begun.
class AddressListView {
public:
    struct Looks {
        std::function<void(std::size_t count)> showHeader;
        std::function<std::string(std::size_t index)> searchedText;
        std::optional<Message> helpOfEnter;
        int firstRow = 6;
    };

    AddressListView(Runtime& runtime, Looks looks);

    /// Returns the first key that is not one of those, in upper case, with the position on an item. The list must not
    /// be empty.
    Key run();

    /// The item is not spoken when the list next runs, as something else has just been said.
    void keepQuiet() { speaksOnEntry_ = false; }

    runtime::PickList list;

private:
    bool handle(Key key);
    void showHelp();
    void searchAddressBook();
    void findNextInAddressBook();
    void goToInitial(char initial);

    Runtime& runtime_;
    Looks looks_;
    std::string nicknameSearchText_;
    bool speaksOnEntry_ = true;
};

} // namespace quelmar::mail
