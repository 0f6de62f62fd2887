#pragma once

#include "runtime/console/key.h"

#include <cstddef>
#include <optional>

namespace quelmar::runtime {

/// Where the user is in a list that doesn't wrap: on an item (from 0), before the first (-1) or after the last.
/// It also knows which of the items are in view.
class ListPosition {
public:
    static constexpr int pageLength = 10;

    void setCount(std::size_t count);
    int count() const { return count_; }

    int index() const { return index_; }
    std::optional<std::size_t> item() const;

    /// The first or the last item for a position off the list; 0 when the list is empty.
    int nearestItem() const;

    void moveTo(int index);

    /// Follows an arrow, a page key, Home or End; false for any other key.
    bool move(Key key);

    /// Goes to the next item that `matches`, and tells whether there was one. When none after it does, a current item
    /// that matches stays current, and any other position goes past the last.
    bool findNext(const auto& matches) {
        const int start = index_;
        do
            moveTo(index_ + 1);
        while (index_ < count_ && !matches(index_));
        if (index_ < count_)
            return true;
        if (start >= 0 && start < count_ && matches(start))
            moveTo(start);
        return false;
    }

    /// Scrolls a view of so many rows no further than it takes to show that index.
    void scrollTo(int index, int rows);
    int firstShown() const { return firstShown_; }

private:
    int count_ = 0;
    int index_ = 0;
    int firstShown_ = 0;
};

constexpr bool leadsToFirstItem(Key key) {
    return key == Key::Home || key == Key::CtrlPageUp;
}

constexpr bool leadsToLastItem(Key key) {
    return key == Key::End || key == Key::CtrlPageDown;
}

} // namespace quelmar::runtime
