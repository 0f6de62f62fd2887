#include "mail/compose/copy_entry.h"

#include "mail/address_book/address_book.h"
#include "mail/address_book/choose_addresses.h"
#include "mail/compose/recipient_questions.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

class CopyEntry {
public:
    CopyEntry(Client& client, const Draft& draft, AddressList& list) : client_(client), draft_(draft), list_(list) {}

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
            line = *chosen;
        } else {
            line = std::string(text::trim(line));
        }

        if (line == "*")
            addWholeBook();
        else if (key.isUpOrDown() && splitAddresses(line).size() > 1)
            addGroup(splitAddresses(line));
        else if (line.starts_with('*'))
            return addNickname(line);
        else if (!line.empty())
            return addTyped(line);
        return false;
    }

    bool addNickname(std::string_view typed) {
        const auto address = lookupStarredNickname(client_, typed);
        if (address.empty()) {
            showStatusMessage(client_, Message::QZAPEINV);
            return true;
        }
        const auto answer = confirmRecipient(client_, address);
        return answer == Answer::Yes ? addTyped(address) : answer == Answer::No;
    }

    bool addTyped(std::string_view addresses) {
        for (const auto& entry : splitAddresses(addresses)) {
            if (text::contains(entry, '@'))
                add(entry);
            else
                showAndSpeakMessage(client_, Message::QZAPEINV, 2);
        }
        return true;
    }

    void addWholeBook() {
        const auto entries = AddressBook(client_.files, client_.settings.addressBookFile).entries();
        if (!entries)
            return showStatusMessage(client_, Message::QZARQAPL);
        AddressList group;
        for (const auto& entry : *entries)
            group.push_back(entry.address());
        addGroup(group);
    }

    void addGroup(const AddressList& group) {
        constexpr int addressesPerBeep = 50;
        showStatusMessage(client_, Message::QZLIGERA);
        bool takesAll = false;
        int unasked = 0;
        for (const auto& entry : group) {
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
                add(entry);
        }
    }

    Key confirmInGroup(std::string_view entry) {
        return askForKey(client_, {Key::Enter, Key::Esc, ' ', 'N', 'S', 'T'}, [&] {
            showDestinationQuestion(client_, entry);
            showAndSpeakMessage(client_, Message::QZOUTPT);
        });
    }

    void add(std::string_view entry) {
        if (draft_.addAddressEntry(list_, entry))
            ++added_;
    }

    Client& client_;
    const Draft& draft_;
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
