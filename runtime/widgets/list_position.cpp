#include "runtime/widgets/list_position.h"

#include <algorithm>

namespace quelmar::runtime {

void ListPosition::setCount(std::size_t count) {
    count_ = static_cast<int>(count);
    moveTo(index_);
}

std::optional<std::size_t> ListPosition::item() const {
    return index_ >= 0 && index_ < count_ ? std::optional<std::size_t>(index_) : std::nullopt;
}

int ListPosition::nearestItem() const {
    return std::max(0, std::min(index_, count_ - 1));
}

void ListPosition::moveTo(int index) {
    index_ = std::clamp(index, -1, count_);
}

bool ListPosition::move(Key key) {
    if (key.isUpOrDown())
        moveTo(index_ + (key == Key::Down ? 1 : -1));
    else if (key == Key::PageDown || key == Key::PageUp)
        moveTo(index_ + (key == Key::PageDown ? pageLength : -pageLength));
    else if (leadsToFirstItem(key))
        moveTo(0);
    else if (leadsToLastItem(key))
        moveTo(count_ - 1);
    else
        return false;
    return true;
}

void ListPosition::scrollTo(int index, int rows) {
    firstShown_ = std::max(0, std::clamp(firstShown_, index - rows + 1, index));
}

} // namespace quelmar::runtime
