/*
 * Keyboard events become key-down, key-up and typed-character entries at the back of a queue.
 * Characters have two sources: SDL's text events give printable text, and the key presses
 * themselves give control characters. The modifiers of the last key event are kept between calls,
 * because a text event carries none, and they decide whether its text is taken.
 */
#include "platform/linux/sdl_keys.h"

#include "text/latin1.h"
#include "text/utf8.h"

#include <optional>

namespace quelmar::platform {
namespace {

struct NamedKey {
    VirtualKey key;
    SDL_Keycode code;
    SDL_Keycode onKeypad = SDLK_UNKNOWN; ///< while Num Lock is off
};

constexpr NamedKey namedKeys[] = {
    {VirtualKey::Insert, SDLK_INSERT, SDLK_KP_0},
    {VirtualKey::Delete, SDLK_DELETE, SDLK_KP_PERIOD},
    {VirtualKey::Home, SDLK_HOME, SDLK_KP_7},
    {VirtualKey::End, SDLK_END, SDLK_KP_1},
    {VirtualKey::PageUp, SDLK_PAGEUP, SDLK_KP_9},
    {VirtualKey::PageDown, SDLK_PAGEDOWN, SDLK_KP_3},
    {VirtualKey::Up, SDLK_UP, SDLK_KP_8},
    {VirtualKey::Down, SDLK_DOWN, SDLK_KP_2},
    {VirtualKey::Left, SDLK_LEFT, SDLK_KP_4},
    {VirtualKey::Right, SDLK_RIGHT, SDLK_KP_6},
    {VirtualKey::Break, SDLK_PAUSE},
    {VirtualKey::Break, SDLK_CANCEL},
};

bool isLetterKey(SDL_Keycode code) {
    return code >= SDLK_a && code <= SDLK_z;
}

VirtualKey virtualKeyOf(const SDL_Keysym& key) {
    // These keys' SDL codes are their ASCII codes, so the a key, 97, becomes 65, the code of A.
    if (isLetterKey(key.sym) || (key.sym >= SDLK_0 && key.sym <= SDLK_9) || key.sym == SDLK_SPACE)
        return static_cast<VirtualKey>(text::upperCaseAscii(static_cast<char>(key.sym)));
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return static_cast<VirtualKey>(static_cast<int>(VirtualKey::F1) + key.sym - SDLK_F1);
    // Break has no keypad code, so its entries hold SDLK_UNKNOWN there; without the first test,
    // every unknown key would pass for Break.
    const bool keypadMoves = key.sym != SDLK_UNKNOWN && (key.mod & KMOD_NUM) == 0;
    for (const auto& named : namedKeys)
        if (key.sym == named.code || (keypadMoves && key.sym == named.onKeypad))
            return named.key;
    return VirtualKey::Other;
}

/// SDL reports AltGr as the right Alt key.
Modifiers modifiersOf(const SDL_Keysym& key) {
    return {
        .shift = (key.mod & KMOD_SHIFT) != 0, .ctrl = (key.mod & KMOD_CTRL) != 0, .alt = (key.mod & KMOD_LALT) != 0};
}

/// No text event comes for a control character, so it is made from the key.
std::optional<char> controlCharacterOf(const SDL_Keysym& key, Modifiers held) {
    // The Brazilian layout has a second backslash, at AltGr+minus.
    const auto code = key.sym == SDLK_MINUS && (key.mod & KMOD_RALT) != 0 ? SDLK_BACKSLASH : key.sym;
    if (code == SDLK_KP_ENTER)
        return '\r';
    if (code == SDLK_RETURN || code == SDLK_TAB || code == SDLK_ESCAPE || code == SDLK_BACKSPACE)
        return static_cast<char>(code);
    // The low five bits make the control code: c is 99 and gives 3, [ is 91 and gives 27.
    if (held.ctrl && (isLetterKey(code) || (code >= SDLK_LEFTBRACKET && code <= SDLK_RIGHTBRACKET)))
        return static_cast<char>(code & 31);
    return std::nullopt;
}

} // namespace

void SdlKeys::translate(const SDL_Event& event, std::deque<Event>& events) {
    switch (event.type) {
    case SDL_KEYDOWN:
        held_ = modifiersOf(event.key.keysym);
        events.emplace_back(KeyDown{virtualKeyOf(event.key.keysym), held_});
        // With the left Alt held, the key press is still reported but types nothing. AltGr doesn't
        // count as Alt here, so it holds nothing back.
        if (const auto character = controlCharacterOf(event.key.keysym, held_); character && !held_.alt)
            events.emplace_back(Typed{*character, held_});
        break;
    case SDL_KEYUP:
        held_ = modifiersOf(event.key.keysym);
        events.emplace_back(KeyUp{virtualKeyOf(event.key.keysym), held_});
        break;
    case SDL_TEXTINPUT:
        // With Ctrl held, a key's character has already been made from its key press.
        if (!held_.ctrl && !held_.alt)
            for (const char character : text::convertUtf8ToLatin1(event.text.text))
                events.emplace_back(Typed{character, held_});
        break;
    default: break;
    }
}

} // namespace quelmar::platform
