#include "mail/address_book/choose_addresses.h"

#include "mail/address_book/address_book.h"
#include "mail/address_book/address_list_view.h"
#include "mail/dialogue/headings.h"
#include "mail/dialogue/questions.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

void showNicknameListHeader(runtime::Console& console, std::size_t count) {
    showAddressListHeader(console, Message::QZFOLAPE, count, Message::QZAPELSO,
                          "Apelido         = Nome                 < E-Mail                                >");
}

void sortNicknames(std::vector<TApelido>& entries) {
    std::ranges::stable_sort(entries, {},
                             [](const TApelido& entry) { return text::foldForComparison(entry.nickname); });
}

class NicknameList {
public:
    NicknameList(Runtime& runtime, AddressBook& book, std::vector<TApelido> entries)
        : runtime_(runtime), book_(book), entries_(std::move(entries)),
          view_(runtime, {.showHeader = [&](std::size_t count) { showNicknameListHeader(runtime.console, count); },
                          .searchedText =
                              [this](std::size_t index) {
                                  const auto& entry = entries_[index];
                                  return text::concat(entry.nickname, " ", entry.name, " ", entry.email);
                              },
                          .helpOfEnter = Message::QZAJFA01}) {
        for (const auto& entry : entries_)
            view_.list.addPickItemEx(text::concat(text::padOrCut(entry.nickname, 15), " = ",
                                                  text::padOrCut(entry.name, 20), " < ",
                                                  text::padOrCut(entry.email, 38), ">"),
                                     false, entry.nickname);
    }

    std::optional<std::vector<TApelido>> choose() {
        while (!entries_.empty()) {
            const auto key = view_.run();
            const auto& current = entries_[view_.list.settleOnItem()];
            switch (key.code()) {
            case Key::Enter: return view_.list.countMarkedItems() > 0 ? markedEntries() : std::vector{current};
            case Key::Esc: return std::nullopt;
            case Key::CtrlA:
            case Key::F7: deleteEntries(); break;
            case Key::Left:
            case Key::Right:
                runtime_.speech.speakText(key == Key::Left ? current.name : current.email);
                view_.keepQuiet();
                break;
            default: break;
            }
        }
        return std::nullopt;
    }

private:
    bool isMarked(std::size_t index) const { return view_.list.getPickItem(index).marked; }

    std::vector<TApelido> markedEntries() const {
        std::vector<TApelido> marked;
        for (std::size_t index = 0; index < entries_.size(); ++index)
            if (isMarked(index))
                marked.push_back(entries_[index]);
        return marked;
    }

    void deleteEntries() {
        showNicknameListHeader(runtime_.console, 0);
        const auto ofMarked =
            view_.list.countMarkedItems() == 0
                ? Key('N')
                : askForKey(runtime_, {'S', 'N', Key::Esc}, [&] { showStatusMessage(runtime_, Message::QZDEREIS); });
        const auto current = view_.list.settleOnItem();
        if (ofMarked == 'S')
            deleteMarkedEntries();
        else if (ofMarked == Key::Esc || !text::contains("ST", askToDelete(current).character()))
            showStatusMessage(runtime_, Message::QZDESIST);
        else if (deleteNickname(current))
            showAndSpeakMessage(runtime_, Message::QZOKAPAP, 1);
    }

    /// T answers yes for all the rest.
    void deleteMarkedEntries() {
        Key answer;
        for (auto index = entries_.size(); index-- > 0;) {
            if (!isMarked(index))
                continue;
            if (answer != 'T')
                answer = askToDelete(index);
            if (answer == Key::Esc)
                return showStatusMessage(runtime_, Message::QZDESIST);
            if (answer != 'N' && !deleteNickname(index))
                return;
            if (answer == 'S')
                showAndSpeakMessage(runtime_, Message::QZOKAPAP, 1);
        }
        if (answer == 'T')
            showAndSpeakMessage(runtime_, Message::QZOKAPES, 1);
    }

    Key askToDelete(std::size_t index) {
        return askForKey(runtime_, {'S', 'N', 'T', Key::Esc}, [&] {
            showAndSpeakMessage(runtime_, Message::QZAPAAPE);
            runtime_.writeAndSpeak(entries_[index].nickname);
            runtime_.console.write("  ");
            showAndSpeakMessage(runtime_, Message::QZSIMNAO, 1);
        });
    }

    /// A failure is said.
    bool deleteNickname(std::size_t index) {
        if (!book_.deleteNickname(entries_[index])) {
            showStatusMessage(runtime_, Message::QZERRDSK);
            return false;
        }
        const auto current = view_.list.settleOnItem();
        entries_.erase(entries_.begin() + index);
        view_.list.deletePickItem(index);
        view_.list.moveTo(current >= index && current > 0 ? current - 1 : current);
        return true;
    }

    Runtime& runtime_;
    AddressBook& book_;
    std::vector<TApelido> entries_;
    AddressListView view_;
};

} // namespace

std::optional<std::vector<TApelido>> chooseAddressesFromBook(Client& client) {
    const ColourScope colours(client.console);
    AddressBook book(client.files, client.settings.addressBookFile);
    auto entries = book.entries().valueOr({});
    if (entries.empty()) {
        showNicknameListHeader(client.console, 0);
        showStatusMessage(client, Message::QZARQAPL);
        return std::nullopt;
    }
    sortNicknames(entries);
    auto chosen = NicknameList(client, book, std::move(entries)).choose();
    showProgramTitle(client.console);
    return chosen;
}

} // namespace quelmar::mail
