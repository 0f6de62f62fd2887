#pragma once

#include "runtime/runtime.h"
#include "runtime/widgets/drawing.h"
#include "runtime/widgets/list_position.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quelmar::runtime {

struct PickItem {
    std::string screenText;
    std::string spokenText;
    bool marked = false;
};

/// A talking, scrolling list in which items can be marked. It is filled once and run as often as needed; the marks,
/// the position and the scrolling last from one run to the next. Items count from 0; an index that names none is
/// taken as a blank item that nothing changes.
class PickList {
public:
    /// Called for an item each time it is about to be drawn, so that a long list can start with empty texts and
    /// describe only what comes into view.
    using RefreshHook = std::function<void(std::size_t index, PickItem& item)>;

    PickList(Runtime& runtime, Area area, RefreshHook pickRefreshHook = {});

    void addPickItem(std::string_view text) { addPickItemEx(text, false, text); }
    void addPickItemEx(std::string_view screenText, bool marked, std::string_view spokenText);

    /// Starts over with so many unmarked items for the hook to describe, and the position on the first.
    void resetPickItems(std::size_t count = 0);

    std::size_t countPickItems() const { return items_.size(); }
    std::size_t countMarkedItems() const;
    PickItem& getPickItem(std::size_t index);
    const PickItem& getPickItem(std::size_t index) const;

    void setPickMark(std::size_t index, bool marked) { getPickItem(index).marked = marked; }
    void setAllPickMarks(bool marked);

    /// The position keeps its index, so callers say where to go on. One item goes from the screen at once, silently;
    /// however many go, it takes one pass, in which `goes` is asked about each index that they had before.
    void deletePickItem(std::size_t index);
    void deletePickItems(const std::function<bool(std::size_t index)>& goes);

    /// These columns of every line, counted from 1 within the line, get a colour of their own.
    void setPickHighlight(int fromColumn, int toColumn, Colour colour);

    /// Without speaking. `runPickList` does this by itself.
    void drawPickList();

    /// Draws the list and lets the user move and mark. Returns the key that ends this: a function key with or without
    /// Ctrl, Left, Right, or any typed key that doesn't mark.
    Key runPickList(bool speakOnEntry = true);

    /// Nothing when the user is before the first item or after the last.
    std::optional<std::size_t> currentItem() const { return position_.item(); }

    /// Steps back into the list from either end, and tells the item; 0 when the list is empty.
    std::size_t settleOnItem();

    /// Beyond the last item is the last item.
    void moveTo(std::size_t index);
    void moveBeforeFirst() { position_.moveTo(-1); }

private:
    struct Highlight {
        std::size_t start = 0;
        std::size_t length = 0;
        Colour colour = Colour::White;
    };

    bool mark(Key key);
    void move(Key key);
    void drawLine(int index, Colour plainColour);
    void speakCurrentItem();

    Runtime& runtime_;
    Area area_;
    RefreshHook pickRefreshHook_;
    std::vector<PickItem> items_;
    ListPosition position_;
    Highlight highlight_;

    /// What an index beyond the list gives.
    mutable PickItem nothing_;
};

} // namespace quelmar::runtime
