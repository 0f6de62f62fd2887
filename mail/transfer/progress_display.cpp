/*
 * Reports a transfer's progress on the console and by sound, both through the client, and polls
 * the keyboard without waiting for a key.
 */
#include "mail/transfer/progress_display.h"

#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {

using runtime::Key;

void ProgressDisplay::showProgressStar() {
    client_.console.write("*");
    // The other choice is the machine's own speaker, which today's machines lack.
    if (!quiet_ && !client_.settings.beepOnSpeaker)
        client_.speech.startProgressClick();
}

Key ProgressDisplay::takeWaitingKeys() {
    Key key;
    // Esc ends the loop at once, so that a key typed after it can't hide it.
    while (key != Key::Esc && client_.console.isKeyWaiting())
        key = client_.runtime.readKeyAndStopSpeech();
    return key;
}

void ProgressDisplay::tellPosition(int letter, int letterCount) {
    client_.console.write("\r");
    client_.console.clearToLineEnd();
    client_.runtime.writeAndSpeak(text::concat(" ", std::to_string(letter), "/", std::to_string(letterCount)));
}

std::string formatPercentage(std::uint64_t bytes, std::uint64_t size) {
    // The cap keeps the result at 100 or below. The division rounds down: 2 of 3 bytes give 200 /
    // 3, so "66".
    return std::to_string(std::min(bytes, size) * 100 / size);
}

} // namespace quelmar::mail
