#pragma once

#include "mail/dialogue/speaking.h"
#include "runtime/widgets/line_editor.h"

#include <functional>
#include <initializer_list>

// Questions that one key answers. Each is asked again until the key is one that it takes.

namespace quelmar::mail {

/// Shows and speaks a question.
using Prompt = std::function<void()>;

/// Asks at the cursor, and starts a new line after each key. The keys are given and returned in upper case.
Key askForKey(Runtime& runtime, std::initializer_list<Key> accepted, const Prompt& prompt);

/// Asks on red, on the rows from `firstRow` down, which are cleared first.
Key askForKeyBelow(Runtime& runtime, int firstRow, std::initializer_list<Key> accepted, const Prompt& prompt);

/// S, N and Esc. What Enter means is up to each question.
enum class Answer { Yes, No, Cancel };

/// Asks on the status line.
Answer askYesNo(Runtime& runtime, Message question, Answer enter = Answer::Yes);

/// Asks as `askForKey` does.
Answer askYesNo(Runtime& runtime, const Prompt& prompt, Answer enter = Answer::Yes);

/// Asks as `askForKeyBelow` does.
Answer askYesNoBelow(Runtime& runtime, int firstRow, const Prompt& prompt, Answer enter = Answer::Yes);

/// Asks at the cursor and takes any key, which it returns in upper case after starting a new line.
Key askForAnyKey(Runtime& runtime, Message question, Colour background = Colour::Black);

/// For a question that is asked only once: the key is Enter or S.
bool isYes(Key key);

/// The one question here that takes a line: `text` is proposed, spoken and edited on the row below it. Returns the key
/// that ended the editing.
Key askForText(Runtime& runtime, Message question, std::string& text, int maxLength = runtime::Field::usualLength);

} // namespace quelmar::mail
