/*
 * Repeats a question until an accepted key comes, then turns that key into an answer.
 * `repeatUntilOneOf` holds the loop, and each asking function gives it a way to show the question
 * and read a key. The yes/no forms add `answerOf`, which applies the caller's meaning of Enter.
 */
#include "mail/dialogue/questions.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

constexpr std::initializer_list<Key> yesNoKeys = {'S', 'N', Key::Enter, Key::Esc};

Key repeatUntilOneOf(std::initializer_list<Key> accepted, const std::function<Key()>& ask) {
    // The key is put in upper case before the search, so 's' matches 'S', but a lower-case letter
    // in `accepted` would never match.
    for (;;)
        if (const auto key = ask().upperCased(); std::ranges::find(accepted, key) != accepted.end())
            return key;
}

Answer answerOf(Key key, Answer enter) {
    switch (key.code()) {
    case 'S': return Answer::Yes;
    case 'N': return Answer::No;
    case Key::Enter: return enter;
    // Of `yesNoKeys`, only Esc gets here.
    default: return Answer::Cancel;
    }
}

} // namespace

Key askForKey(Runtime& runtime, std::initializer_list<Key> accepted, const Prompt& prompt) {
    return repeatUntilOneOf(accepted, [&] {
        prompt();
        const auto key = runtime.readKeyPair();
        runtime.console.writeLine();
        return key;
    });
}

Key askForKeyBelow(Runtime& runtime, int firstRow, std::initializer_list<Key> accepted, const Prompt& prompt) {
    return repeatUntilOneOf(accepted, [&] {
        // Cleared in each round, so a repeated question replaces the last one instead of piling up
        // below it.
        clearScreenLines(runtime.console, firstRow);
        // Lives until the key has been read, so the red also covers the wait.
        const ColourScope red(runtime.console, Colour::Red);
        prompt();
        return runtime.readKeyPair();
    });
}

Answer askYesNo(Runtime& runtime, Message question, Answer enter) {
    const auto ask = [&] {
        showStatusMessage(runtime, question);
        return runtime.readKeyPair();
    };
    return answerOf(repeatUntilOneOf(yesNoKeys, ask), enter);
}

Answer askYesNo(Runtime& runtime, const Prompt& prompt, Answer enter) {
    return answerOf(askForKey(runtime, yesNoKeys, prompt), enter);
}

Answer askYesNoBelow(Runtime& runtime, int firstRow, const Prompt& prompt, Answer enter) {
    return answerOf(askForKeyBelow(runtime, firstRow, yesNoKeys, prompt), enter);
}

Key askForAnyKey(Runtime& runtime, Message question, Colour background) {
    showAndSpeakMessage(runtime, background, question);
    const auto key = runtime.readKeyPair();
    runtime.console.writeLine();
    return key.upperCased();
}

bool isYes(Key key) {
    // Any other key, Esc included, counts as no.
    return key == Key::Enter || key.upperCased() == 'S';
}

Key askForText(Runtime& runtime, Message question, std::string& text, int maxLength) {
    showAndSpeakMessage(runtime, question, 1);
    runtime.speech.speakText(text);
    // Esc is returned like the other keys, so the caller must check for it before using `text`.
    const auto key = runtime::editField(runtime, text, {.maxLength = maxLength});
    runtime.console.writeLine();
    return key;
}

} // namespace quelmar::mail
