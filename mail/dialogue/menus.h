#pragma once

#include "mail/dialogue/speaking.h"
#include "runtime/widgets/popup_menu.h"

#include <optional>
#include <span>
#include <vector>

// A screen's commands, offered as a menu of arrow keys and as spoken help.

namespace quelmar::mail {

struct MenuOption {
    Key key;
    Message text;
};

struct MenuBox {
    runtime::Position corner;
    int width;
    Colour background;
};

/// Where most menus of commands open: in red, from column 35 of the cursor's row.
MenuBox commandMenuBox(const runtime::Screen& screen, int width);

/// Up, Down and F9.
constexpr bool opensMenu(Key key) {
    return key.isUpOrDown() || key == Key::F9;
}

/// Of a table whose rows have a `key` and a `text`.
std::vector<MenuOption> menuOptionsOf(const auto& commands) {
    std::vector<MenuOption> options;
    for (const auto& command : commands)
        options.push_back({command.key, command.text});
    return options;
}

void addMenuOptionFromMessage(runtime::PopupMenu& menu, Message message);

/// The key of the row that was chosen.
std::optional<Key> chooseByMenu(Runtime& runtime, const MenuBox& box, std::span<const MenuOption> options);

/// "As opções são", an empty line, and a line for each option. A key skips the rest.
void speakOptions(Runtime& runtime, std::span<const MenuOption> options);

/// Waits for the end of a help that fills the screen. A key that only silenced it leaves it there until the next.
void lingerOnHelp(Runtime& runtime);

/// "Qual sua opção? F1 ajuda", after what `heading` shows. Up and Down open a menu of the options, and any other
/// special key speaks them and asks again. Returns the key in upper case; Esc when the menu was left.
Key askForOption(Runtime& runtime, std::span<const MenuOption> options, Colour background,
                 const std::function<void()>& heading);

} // namespace quelmar::mail
