/*
 * Offers one table of options in two ways, as a popup menu and as lines of spoken help.
 * `askForOption` joins them in a loop that ends with a typed key or with the menu, while help
 * leads to another round.
 */
#include "mail/dialogue/menus.h"

namespace quelmar::mail {

MenuBox commandMenuBox(const runtime::Screen& screen, int width) {
    return {{35, screen.getCursorRow()}, width, Colour::Red};
}

void addMenuOptionFromMessage(runtime::PopupMenu& menu, Message message) {
    menu.addMenuItem(getMessageKey(message), getMessageText(message));
}

std::optional<Key> chooseByMenu(Runtime& runtime, const MenuBox& box, std::span<const MenuOption> options) {
    runtime::PopupMenu menu(runtime, box.corner, box.width, box.background);
    for (const auto& option : options)
        addMenuOptionFromMessage(menu, option.text);
    const auto chosen = menu.runPopupMenu();
    // The menu was filled in the order of `options` and isn't sorted, so its index fits the table.
    return chosen ? std::optional(options[*chosen].key) : std::nullopt;
}

void speakOptions(Runtime& runtime, std::span<const MenuOption> options) {
    showAndSpeakMessage(runtime, Message::QZAJUD01, 2);
    for (const auto& option : options)
        if (!runtime.console.isKeyWaiting())
            showAndSpeakMessage(runtime, option.text, 1);
}

void lingerOnHelp(Runtime& runtime) {
    runtime.speech.waitWhileSpeaking();
    // With no key waiting, the help was heard to its end and nothing holds the screen. Esc leaves
    // at once; another key is used up, and the next one is awaited.
    if (runtime.console.isKeyWaiting() && runtime.console.readKey() != Key::Esc)
        runtime.console.readKey();
}

Key askForOption(Runtime& runtime, std::span<const MenuOption> options, Colour background,
                 const std::function<void()>& heading) {
    for (auto& console = runtime.console;; console.writeLine()) {
        heading();
        showAndSpeakMessage(runtime, background, Message::QZQUALOP);
        showAndSpeakMessage(runtime, background, Message::QZF1AJUD);
        const auto key = runtime.readKeyPair();
        console.writeLine();
        if (key.isUpOrDown())
            return chooseByMenu(runtime, commandMenuBox(console, 44), options).value_or(Key::Esc);
        // The key isn't compared with `options`, so the caller must expect ones that no option
        // has.
        if (!key.isSpecial())
            return key.upperCased();
        speakOptions(runtime, options);
        // The heading may clear the screen, and the last option should be seen for as long as it is heard.
        runtime.speech.waitWhileSpeaking();
    }
}

} // namespace quelmar::mail
