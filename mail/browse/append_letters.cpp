#include "mail/browse/append_letters.h"

#include "mail/browse/target_file.h"
#include "mail/dialogue/questions.h"
#include "mail/mime/header_parser.h"
#include "mail/reading/quoting.h"
#include "mail/store/stored_header.h"
#include "platform/path.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace quelmar::mail {
namespace {

enum class Appended { Text, SenderLine };

/// A text file that grows in the encoding that it has, since one that mixes two can't be read in either.
class TextFileEnd {
public:
    TextFileEnd(platform::OutputFile file, bool isUtf8) : file_(std::move(file)), isUtf8_(isUtf8) {}

    void addStoredLines(std::string_view bytes) {
        while (!bytes.empty())
            file_.writeLine(text::takeLine(bytes));
    }

    void addUtf8Lines(std::string_view utf8) {
        if (isUtf8_)
            addStoredLines(utf8);
        else
            addStoredLines(text::convertUtf8ToLatin1(utf8));
    }

    platform::OutputFile& file() { return file_; }

private:
    platform::OutputFile file_;
    bool isUtf8_;
};

/// Empty when the user gives up.
std::string askTargetName(Runtime& runtime) {
    constexpr int longestName = 200;
    const auto proposal = lastTargetFile(runtime.settingsFile);
    auto typed = proposal;
    const auto key = askForText(runtime, Message::QZINFDST, typed, longestName);
    const std::string name(text::isBlank(typed) ? proposal : text::trimSpaces(typed));
    rememberTargetFile(runtime.settingsFile, name);
    return key == Key::Esc ? "" : name;
}

/// A bare name is a file of the start directory; any other relative one starts at the letters' folder.
Result<TextFileEnd, Message> askTargetFile(Browse& browse) {
    const auto& files = browse.client.files;
    for (;;) {
        const auto name = askTargetName(browse);
        if (name.empty())
            return Message::QZDESIST;
        const auto path =
            platform::pathFrom(platform::hasFolder(name) ? browse.letters.folder() : files.startDirectory(), name);
        if (auto file = files.append(path))
            return TextFileEnd(*std::move(file), text::isValidUtf8(files.readFile(path).valueOr({})));
        if (askYesNo(browse, [&] { showAndSpeakMessage(browse, Message::QZARQNDC); }) != Answer::Yes)
            continue;
        if (auto file = files.createNew(path))
            return TextFileEnd(*std::move(file), true);
        return Message::QZERRDSK;
    }
}

/// None when the user gives up.
Browse::Indexes askWhichToAppend(Browse& browse) {
    if (auto marked = browse.markedLetters(); !marked.empty()) {
        const auto answer = askYesNo(browse, [&] { showAndSpeakMessage(browse, Message::QZADISEL); });
        if (answer != Answer::No)
            return answer == Answer::Yes ? marked : Browse::Indexes();
    }
    return {browse.current()};
}

std::string senderInAddressBookForm(std::string_view from) {
    const auto bracket = from.find('<');
    if (bracket == std::string_view::npos)
        return text::concat("\" \" <", from, ">");
    if (text::contains(from, '"'))
        return std::string(from);
    return text::concat("\"", text::trimRight(from.substr(0, bracket)), "\" ", from.substr(bracket));
}

/// The sender as the letter has it, in UTF-8, with the characters beyond Latin-1 that the list shows as stand-ins;
/// the list's Latin-1 when the letter can't be read again or no longer says the same.
std::string senderInUtf8(Browse& browse, std::size_t index) {
    const auto& shown = browse.letters[index].letter->from;
    const auto from = parseHeaderOf(browse.client.files, browse.letters.pathOf(index),
                                    [](HeaderReader& header) { return parseFieldInUtf8(header, "From"); });
    return from && text::convertUtf8ToLatin1(*from) == shown ? *from : text::convertLatin1ToUtf8(shown);
}

/// In UTF-8.
Result<std::string> makeLetterText(Browse& browse, std::size_t index, Appended appended) {
    if (appended == Appended::Text) {
        const auto letter = openLetter(browse.client.files, browse.letters.pathOf(index));
        return letter ? quoteOriginal(*letter) : letter.error();
    }
    if (const auto loaded = browse.letters.loadLetterHeader(index); !loaded)
        return loaded.error();
    const auto sender = senderInAddressBookForm(senderInUtf8(browse, index));
    return text::concat("\nCarta ", std::to_string(index + 1), "=", sender, "\n\n");
}

Result<> appendLetter(Browse& browse, std::size_t index, Appended appended, TextFileEnd& target) {
    const bool isAsStored = browse.client.settings.addOriginalText;
    const auto lines = isAsStored ? browse.client.files.readFile(browse.letters.pathOf(index))
                                  : makeLetterText(browse, index, appended);
    if (!lines)
        return lines.error();
    if (appended == Appended::Text)
        target.addUtf8Lines(text::concat("\n            Início da Carta ", std::to_string(index + 1), ".\n"));
    if (isAsStored)
        target.addStoredLines(*lines);
    else
        target.addUtf8Lines(*lines);
    return {};
}

void appendChosenLetters(Browse& browse, Appended appended, const std::function<Browse::Indexes()>& choose) {
    Runtime& runtime = browse;
    auto target = askTargetFile(browse);
    if (!target)
        return showAndSpeakMessage(runtime, target.error(), 1);
    const auto chosen = choose();
    if (chosen.empty())
        return showAndSpeakMessage(runtime, Message::QZDESIST, 2);

    std::size_t count = 0;
    while (count < chosen.size() && target->file().status() && appendLetter(browse, chosen[count], appended, *target)) {
        ++count;
        runtime.console.pumpMessages();
    }
    if (!target->file().commit())
        return showAndSpeakMessage(runtime, Message::QZERRDSK, 1);
    if (count < chosen.size())
        return showAndSpeakMessage(runtime, Message::QZERRLEI, 1);
    runtime.writeAndSpeak(std::to_string(count));
    runtime.console.write(" ");
    showAndSpeakMessage(runtime, Message::QZFOICOP, 1);
}

} // namespace

void appendLettersToFile(Browse& browse) {
    appendChosenLetters(browse, Appended::Text, [&] { return askWhichToAppend(browse); });
}

void appendAllLettersToFile(Browse& browse) {
    appendChosenLetters(browse, Appended::Text, [&] { return browse.allLetters(); });
}

void appendLettersWithSenderLines(Browse& browse) {
    appendChosenLetters(browse, Appended::SenderLine, [&] { return browse.allLetters(); });
}

} // namespace quelmar::mail
