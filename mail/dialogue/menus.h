#pragma once

#include "mail/dialogue/speaking.h"
#include "runtime/widgets/popup_menu.h"

#include <optional>
#include <span>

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

void addMenuOptionFromMessage(runtime::PopupMenu& menu, Message message);

/// The key of the row that was chosen.
std::optional<Key> chooseByMenu(Runtime& runtime, const MenuBox& box, std::span<const MenuOption> options);

/// "As opções são", an empty line, and a line for each option. A key skips the rest.
void speakOptions(Runtime& runtime, std::span<const MenuOption> options);

/// "Qual sua opção? F1 ajuda", after what `heading` shows. Up and Down open a menu of the options, and any other
/// special key speaks them and asks again. Returns the key in upper case; Esc when the menu was left.
Key askForOption(Runtime& runtime, std::span<const MenuOption> options, Colour background,
                 const std::function<void()>& heading);

} // namespace quelmar::mail
