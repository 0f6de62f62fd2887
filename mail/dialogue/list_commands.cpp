/*
 * Speaks positions in a pick list and removes items from it, acting on the marked items when there
 * are some and on the current one otherwise.
 */
#include "mail/dialogue/list_commands.h"

#include "mail/dialogue/questions.h"

#include <algorithm>

namespace quelmar::mail {

void speakItemCount(Runtime& runtime, const runtime::PickList& list, bool selectedOnly) {
    // Items are counted from 0 but spoken from 1.
    const auto number = selectedOnly ? list.countMarkedItems() : list.currentItem().value_or(0) + 1;
    runtime.speech.speakText(std::to_string(number));
    if (selectedOnly)
        speakMessage(runtime, number < 2 ? Message::QZSELECS : Message::QZSELECI);
    speakMessage(runtime, Message::QZDE);
    runtime.speech.speakText(std::to_string(list.countPickItems()));
}

std::vector<std::size_t> removeListItems(Runtime& runtime, runtime::PickList& list) {
    const auto current = list.settleOnItem();
    const bool isAnyMarked = list.countMarkedItems() > 0;
    const auto question = [&] {
        showStatusMessage(runtime, isAnyMarked ? Message::QZDEREIS : Message::QZDEREIT);
        if (!isAnyMarked)
            runtime.speech.speakText(list.getPickItem(current).spokenText);
    };
    if (askYesNo(runtime, question) != Answer::Yes) {
        showStatusMessage(runtime, Message::QZDESIST);
        return {};
    }

    // The indexes are gathered before the deletion shifts them, in the rising order that the
    // binary searches need.
    std::vector<std::size_t> removed;
    for (std::size_t index = 0; index < list.countPickItems(); ++index)
        if (isAnyMarked ? list.getPickItem(index).marked : index == current)
            removed.push_back(index);
    list.deletePickItems([&](std::size_t index) { return std::ranges::binary_search(removed, index); });
    // Steps back once for each removed item up to the current one. With 2, 5 and 7 removed and 5
    // current, that is 2 steps, to index 3, where the old item 4 now stands.
    const std::size_t stepsBack = std::ranges::upper_bound(removed, current) - removed.begin();
    list.moveTo(current - std::min(stepsBack, current));
    return removed;
}

} // namespace quelmar::mail
