#include "mail/browse/search_dialogue.h"

#include "mail/browse/progress_beeps.h"
#include "mail/dialogue/menus.h"
#include "mail/dialogue/questions.h"
#include "mail/mime/subjects.h"

#include <algorithm>
#include <tuple>

namespace quelmar::mail {
namespace {

constexpr MenuOption searchTypes[] = {
    {'C', Message::QZCABCAR}, {'B', Message::QZCORCAR}, {'T', Message::QZTODCAR}, {'A', Message::QZPROASS},
    {'R', Message::QZPROREM}, {'D', Message::QZPRODES}, {'H', Message::QZPRODAT},
};

// The family's editor proposes the same text for its own searches.
constexpr std::string_view lastTextSection = "ESCREVIX";
constexpr std::string_view lastTextKey = "TEXTOPROCURADO";

/// As it is written: the "@" of "@exemplo.br" doesn't stand for a folder here.
std::string readSearchText(const Runtime& runtime, std::string_view section, std::string_view key) {
    return runtime.settingsFile.copyInForce().value(section, key).value_or("");
}

/// The search doesn't depend on this write.
void rememberSearchText(Runtime& runtime, std::string_view text) {
    std::ignore = runtime.settingsFile.write(lastTextSection, lastTextKey, text);
}

std::optional<SearchType> askSearchType(Runtime& runtime, Keep keep) {
    for (auto& console = runtime.console;;) {
        clearScreenLines(console, 20);
        if (keep == Keep::NotMatching)
            showAndSpeakMessage(runtime, Message::QZPROINV, 1);
        showAndSpeakMessage(runtime, Message::QZTIPPRO);
        console.write("   ");
        showAndSpeakMessage(runtime, Message::QZF1AJUD, 1);

        auto key = runtime.readKeyAndStopSpeech().upperCased();
        if (key == Key::Esc)
            return std::nullopt;
        if (key == Key::F1) {
            speakOptions(runtime, searchTypes);
            runtime.speech.waitWhileSpeaking();
        } else if (key.isUpOrDown()) {
            key = chooseByMenu(runtime, commandMenuBox(console, 50), searchTypes).value_or(Key::None);
        } else if (key == Key::Enter) {
            key = static_cast<char>(SearchType::Header);
        }
        if (std::ranges::count(searchTypes, key, &MenuOption::key) > 0) {
            runtime.writeLineAndSpeak(std::string(1, key.character()));
            return static_cast<SearchType>(key.character());
        }
    }
}

/// A row's place is its key's number, so the gaps are listed too.
std::string chooseEarlierText(Runtime& runtime) {
    constexpr int mostTexts = 120;
    std::vector<std::string> texts;
    for (int number = 1; number <= mostTexts; ++number)
        texts.push_back(readSearchText(runtime, "BUSCANACARTA", "TEXTOABUSCAR" + std::to_string(number)));
    while (!texts.empty() && texts.back().empty())
        texts.pop_back();

    runtime.console.writeLine();
    runtime::PopupMenu menu(runtime, {50, runtime.console.getCursorRow()}, 60, Colour::Red);
    for (const auto& text : texts)
        menu.addMenuItem({}, text);
    const auto chosen = menu.runPopupMenu();
    return chosen ? texts[*chosen] : "";
}

Message textQuestionOf(SearchType type) {
    if (type == SearchType::Header)
        return Message::QZINFPRO;
    return type == SearchType::Body ? Message::QZPROCOR : Message::QZINPROT;
}

/// Folded; empty when the user gives up.
std::string askSearchText(Runtime& runtime, SearchType type) {
    for (auto text = readSearchText(runtime, lastTextSection, lastTextKey);;) {
        const auto key = askForText(runtime, textQuestionOf(type), text);
        text = foldSearchText(opensMenu(key) ? chooseEarlierText(runtime) : text);
        if (!text.empty())
            rememberSearchText(runtime, text);
        if (text.empty() || key == Key::Esc)
            return {};
        if (key == Key::Enter || opensMenu(key))
            return text;
    }
}

void loadLetterHeaders(Browse& browse) {
    if (const auto loaded = browse.letters.loadLetterHeaders(progressBeeps(browse)); !loaded)
        showStatusMessage(browse, messageFor(loaded.error()));
}

/// Nothing when the user gives up.
std::optional<Search> askSearch(Browse& browse, Keep keep) {
    const auto type = askSearchType(browse, keep);
    if (!type)
        return std::nullopt;
    if (isTextSearch(*type))
        return Search{*type, askSearchText(browse, *type), keep};
    if (isFieldSearch(*type))
        loadLetterHeaders(browse);
    return Search{*type, searchKeyOf(*browse.letters[browse.current()].letter, *type), keep};
}

/// Large letters count for several, so that a slow search is never silent for long.
Progress searchProgressTick(Browse& browse) {
    static constexpr std::size_t lettersPerBeep = 1500;
    constexpr std::uint64_t usualSize = 5 * 1024;
    return [&browse, tick = progressBeeps(browse, lettersPerBeep), ticks = std::size_t{0}](std::size_t done) mutable {
        const auto size = browse.letters[done - 1].letter->fileSize;
        for (auto count = std::clamp<std::uint64_t>(size / usualSize, 1, lettersPerBeep); count > 0; --count)
            tick(++ticks);
        return true;
    };
}

/// Whether it found anything. A letter that could not be read is said.
bool narrowAndTell(Browse& browse, const Search& search) {
    const auto report = narrowLetterList(browse.client.files, browse.letters, search, searchProgressTick(browse));
    if (!report.reading)
        showStatusMessage(browse, messageFor(report.reading.error()));
    return report.found;
}

/// Whether it found anything; nothing for a search without a key, which is given up.
std::optional<bool> runSearch(Browse& browse, const std::optional<Search>& search) {
    if (!search || search->key.empty()) {
        showAndSpeakMessage(browse, Message::QZDESIST, 2);
        return std::nullopt;
    }
    return narrowAndTell(browse, *search);
}

void searchAndRestart(Browse& browse, const std::optional<Search>& search) {
    if (const auto found = runSearch(browse, search))
        showStatusMessage(browse, *found ? Message::QZACHEI : Message::QZNACHEI);
    browse.client.speech.waitWhileSpeaking();
    browse.restart();
}

} // namespace

void searchLetters(Browse& browse, Keep keep) {
    searchAndRestart(browse, askSearch(browse, keep));
}

void applyPresetFilter(Browse& browse, int number) {
    const auto text = readSearchText(browse, clientSection, "BUSCAFIXO" + std::to_string(number));
    browse.client.speech.speakText(text);
    const Search search{SearchType::Header, foldSearchText(text)};
    if (!search.key.empty())
        rememberSearchText(browse, search.key);
    searchAndRestart(browse, search);
}

void keepOldestSubject(Browse& browse) {
    loadLetterHeaders(browse);
    std::ignore = browse.letters.sortLetters(SortKey::Date); // A letter that can't be read has just been reported.
    // The letters without a subject are a thread of their own.
    narrowAndTell(browse, {SearchType::Subject, stripSubjectPrefixes(browse.letters[0].letter->subject)});
}

} // namespace quelmar::mail
