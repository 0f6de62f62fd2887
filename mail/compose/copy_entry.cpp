#include "mail/compose/copy_entry.h"

#include "mail/address_book/address_book.h"
#include "mail/address_book/choose_addresses.h"
#include "mail/compose/recipient_questions.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

/// An entry of a group, and the words that it stands for.
struct GroupEntry {
    std::string shown;
    OriginalWords words;
};

std::vector<GroupEntry> groupOf(const std::vector<TApelido>& entries) {
    std::vector<GroupEntry> group;
    group.reserve(entries.size());
    for (const auto& entry : entries)
        group.push_back({entry.address(), OriginalWords::of(entry.utf8Address, entry.address())});
    return group;
}

class CopyEntry {
public:
    CopyEntry(Client& client, Draft& draft, AddressList& list) : client_(client), draft_(draft), list_(list) {}

    /// Tells how many entries were added.
    int enterAddressLines() {
        while (enterLine()) {
        }
        return added_;
    }

private:
    /// False when it was the last.
    bool enterLine() {
        client_.speech.playBeep();
        std::string line;
        const auto key = editField(client_.runtime, line);
        client_.console.writeLine();
        if (key.isUpOrDown()) {
            const auto chosen = chooseAddressesFromBook(client_);
            if (!chosen) // Esc in the book: the line is asked again, and what was typed before is dropped.
                return true;
            if (chosen->size() == 1)
                return addTyped(bookAddressesOf(*chosen));
            addGroup(groupOf(*chosen));
            return false;
        }

        line = std::string(text::trim(line));
        if (line == "*")
            addWholeBook();
        else if (line.starts_with('*'))
            return addNickname(line);
        else if (!line.empty())
            return addTyped({line, {}});
        return false;
    }

    bool addNickname(std::string_view typed) {
        const auto found = lookupStarredNickname(client_, typed);
        if (found.shown.empty()) {
            showStatusMessage(client_, Message::QZAPEINV);
            return true;
        }
        const auto answer = confirmRecipient(client_, found.shown);
        return answer == Answer::Yes ? addTyped(found) : answer == Answer::No;
    }

    bool addTyped(const BookAddresses& addresses) {
        for (const auto& entry : splitAddresses(addresses.shown)) {
            if (text::contains(entry, '@'))
                add(entry, addresses.words);
            else
                showAndSpeakMessage(client_, Message::QZAPEINV, 2);
        }
        return true;
    }

    void addWholeBook() {
        const auto entries = AddressBook(client_.files, client_.settings.addressBookFile).entries();
        if (!entries)
            return showStatusMessage(client_, Message::QZARQAPL);
        addGroup(groupOf(*entries));
    }

    void addGroup(const std::vector<GroupEntry>& group) {
        constexpr int addressesPerBeep = 50;
        showStatusMessage(client_, Message::QZLIGERA);
        bool takesAll = false;
        int unasked = 0;
        for (const auto& [entry, words] : group) {
            if (client_.console.isKeyWaiting()) {
                if (client_.console.readKey() == Key::Esc)
                    return;
                takesAll = !takesAll;
            }
            if (!text::contains(entry, '@'))
                continue;
            if (takesAll && unasked++ % addressesPerBeep == 0)
                client_.speech.startProgressBeep();
            const auto key = takesAll ? Key('T') : confirmInGroup(entry);
            if (key == Key::Esc)
                return;
            takesAll = key == 'T' || key == ' ';
            if (key != 'N')
                add(entry, words);
        }
    }

    Key confirmInGroup(std::string_view entry) {
        return askForKey(client_, {Key::Enter, Key::Esc, ' ', 'N', 'S', 'T'}, [&] {
            showDestinationQuestion(client_, entry);
            showAndSpeakMessage(client_, Message::QZOUTPT);
        });
    }

    void add(std::string_view entry, const OriginalWords& words) {
        if (draft_.addAddressEntry(list_, entry, words))
            ++added_;
    }

    Client& client_;
    Draft& draft_;
    AddressList& list_;
    int added_ = 0;
};

void reportAdded(Runtime& runtime, int count) {
    runtime.console.delayMs(25);
    runtime.writeAndSpeakInt(count);
    runtime.console.write(" ");
    showAndSpeakMessage(runtime, count > 1 ? Message::QZCARTAS : Message::QZCARTA);
    runtime.console.write(" ");
    showAndSpeakMessage(runtime, Message::QZCARBON, 1);
}

} // namespace

void enterCarbonCopies(Client& client, Draft& draft, CopyKind kind) {
    showAndSpeakMessage(client, kind == CopyKind::Blind ? Message::QZDIGBCC : Message::QZDIGCC, 1);
    showAndSpeakMessage(client, Message::QZENTCC, 1);
    auto& list = kind == CopyKind::Blind ? draft.blindCopyList : draft.carbonCopyList;
    if (const int added = CopyEntry(client, draft, list).enterAddressLines(); added > 0)
        reportAdded(client, added);
    std::reverse(list.begin(), list.end());
}

} // namespace quelmar::mail
