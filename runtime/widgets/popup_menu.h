#pragma once

#include "runtime/runtime.h"
#include "runtime/widgets/drawing.h"
#include "runtime/widgets/list_position.h"

#include <optional>
#include <string>
#include <vector>

namespace quelmar::runtime {

/// A talking list of options in a box over the screen. The box is as high as the options need, is moved to fit on the
/// screen, and scrolls when there are more options than rows.
class PopupMenu {
public:
    PopupMenu(Runtime& runtime, Position corner, int width, Colour background);

    /// `key` names the option's recording; without one, the text is spoken.
    void addMenuItem(std::string_view key, std::string_view text);

    /// By their texts, without regard to case and accents.
    void sortMenuItems();

    /// The chosen option, counted from 0 in the order of adding, sorted or not. The screen is left as it was found.
    std::optional<std::size_t> runPopupMenu();

    /// Of the option that was chosen; empty when none was.
    const std::string& menuChoiceText() const { return choiceText_; }

    /// Esc ended the menu, rather than Enter.
    bool wasGivenUp() const { return givenUp_; }

private:
    struct TOpcoes {
        std::size_t index;
        std::string key;
        std::string text;
    };

    Area box() const;
    Key selectMenuItem();
    /// False when an initial finds no item after the current one.
    bool move(Key key);
    void draw();
    void present(const TOpcoes& item);
    void saveLastCommand();

    Runtime& runtime_;
    Position corner_;
    int width_;
    Colour background_;
    std::vector<TOpcoes> items_;
    ListPosition position_;
    std::optional<std::string> unsavedCommand_;
    std::string choiceText_;
    bool givenUp_ = false;
};

} // namespace quelmar::runtime
