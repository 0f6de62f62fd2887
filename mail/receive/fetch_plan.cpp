/*
 * Turns the user's answers into a plan for fetching: first which letters, then how to choose among
 * them. The plan starts as the whole mailbox and is narrowed by the answer. An empty mailbox gives
 * a plan of letters 1 to 0, which holds none, while giving up gives no plan at all, so a caller
 * can tell the two apart.
 */
#include "mail/receive/fetch_plan.h"

#include "mail/dialogue/questions.h"
#include "mail/store/file_facts.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

constexpr int fewestWorthCounting = 3;

void announceMailboxContents(Runtime& runtime, const MailboxTotals& totals) {
    showAndSpeakMessage(runtime, Message::QZEXISTE);
    runtime.writeAndSpeakInt(totals.letterCount);
    showAndSpeakMessage(runtime, Message::QZCOMUSO);
    runtime.writeLineAndSpeak(formatSize(totals.size));
    runtime.console.writeLine();
}

std::optional<std::string> askHowMany(Runtime& runtime, const MailboxTotals& totals) {
    while (true) {
        showAndSpeakMessage(runtime, Colour::Magenta, Message::QZQUACAR);
        std::string answer;
        const auto key = runtime::editFieldHere(runtime, answer);
        runtime.console.writeLine();
        if (key == Key::Esc || (key == Key::Enter && text::trim(answer) == "0"))
            return std::nullopt;
        if (key == Key::Enter)
            return answer;
        // A key other than Enter or Esc that leaves the field drops what was typed, repeats the
        // totals and asks anew.
        announceMailboxContents(runtime, totals);
    }
}

/// The answer is "last" or "first;last". What isn't a number below the count changes nothing.
void narrowRange(FetchPlan& plan, std::string_view answer) {
    // On entry `plan.lastLetter` must still hold the mailbox's count, which is copied here as the
    // limit. Of 10 letters, "4" gives 1 to 4, "3;7" gives 3 to 7, "3;" gives 3 to 10, and "12"
    // leaves 1 to 10.
    const auto take = [count = plan.lastLetter](std::string_view digits, int& letter) {
        if (const auto number = text::parseInteger(digits); number && *number > 0 && *number < count)
            letter = *number;
    };
    if (const auto semicolon = answer.find(';'); semicolon != std::string_view::npos) {
        take(answer.substr(0, semicolon), plan.firstLetter);
        answer.remove_prefix(semicolon + 1);
    }
    take(answer, plan.lastLetter);
}

Key askHowToChoose(Runtime& runtime, const MailboxTotals& totals) {
    return askForKey(runtime, {Key::Enter, Key::Esc, 'G', 'N', 'R', 'S', 'T'}, [&, isRepeat = false]() mutable {
        // The caller has told the totals by then, so they are repeated from the second prompt on.
        if (std::exchange(isRepeat, true))
            announceMailboxContents(runtime, totals);
        showAndSpeakMessage(runtime, Message::QZSELINT);
    });
}

} // namespace

std::optional<FetchPlan> askFetchPlan(Runtime& runtime, const MailboxTotals& totals) {
    FetchPlan plan{.lastLetter = totals.letterCount};
    if (totals.letterCount == 0) {
        showAndSpeakMessage(runtime, Message::QZNAOEXS, 2);
        return plan;
    }
    announceMailboxContents(runtime, totals);
    if (totals.letterCount >= fewestWorthCounting) {
        const auto answer = askHowMany(runtime, totals);
        if (!answer)
            return std::nullopt;
        narrowRange(plan, *answer);
    }
    const auto key = askHowToChoose(runtime, totals);
    if (key == Key::Esc)
        return std::nullopt;
    // Enter and 'N' set none of the three.
    plan.interactive = key == 'S';
    plan.skipBigLetters = key == 'G';
    plan.takeAllLetters = key == 'R' || key == 'T';
    return plan;
}

} // namespace quelmar::mail
