/*
 * Asks for a file name in a field, and offers a talking list of files when the name is a mask or a
 * key other than Enter ends the typing. What was typed is split into a folder and the beginning of
 * a name, and the matching files are sorted and shown until Enter, Tab or Esc. Tab goes back to
 * typing with an empty field. The key that ended the last step stays in the widget memory, where
 * the list's key replaces the field's.
 */
#include "runtime/widgets/file_chooser.h"

#include "platform/path.h"
#include "runtime/widgets/drawing.h"
#include "runtime/widgets/line_editor.h"
#include "runtime/widgets/list_position.h"
#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace quelmar::runtime {
namespace {

// One file of the list. `listFiles` fills the first three members by position, so their order
// matters.
struct TMySearchRec {
    std::string name;  ///< opens the file
    std::string shown; ///< is shown and spoken, and may be another file's too
    std::string sortKey;
    bool marked = false;
};

/// "*" stands for any characters, and "?" for any one. Only the last "*" is ever tried again, so no pattern is slow.
bool matchesWildcards(std::string_view pattern, std::string_view name) {
    // The pattern after the last "*", and the place in the name where it was last tried.
    std::optional<std::pair<std::string_view, std::string_view>> retry;
    while (!name.empty()) {
        if (pattern.starts_with('*')) {
            pattern.remove_prefix(1);
            // The "*" stands for nothing at first, and takes in more only when the rest fails.
            retry = {pattern, name};
        } else if (pattern.starts_with('?') || text::startsWithIgnoringCase(pattern, name.substr(0, 1))) {
            pattern.remove_prefix(1);
            name.remove_prefix(1);
        } else if (retry) {
            // One more character goes to the "*". With "*ab" and "aab" the try at the first "a"
            // fails at the second, and the next try matches.
            retry->second.remove_prefix(1);
            std::tie(pattern, name) = *retry;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars may be left: "a*" matches "a".
    return pattern.find_first_not_of('*') == std::string_view::npos;
}

/// People write "*.*" for every file, with an extension or without.
bool matchesMask(std::string_view pattern, const std::string& name) {
    // A name such as "README" is compared as "README.", which gives the point of the mask its
    // match.
    return matchesWildcards(pattern, text::contains(name, '.') ? name : name + '.');
}

/// The files whose names, as they are or as they are shown, begin like the mask; in the order in which they are shown.
std::vector<TMySearchRec> listFiles(const platform::FileSystem& files, std::string_view folder, std::string_view mask) {
    // The added star makes a beginning enough: "rel" finds "relato.txt", and an empty mask finds
    // every name.
    const auto pattern = text::concat(mask, "*");
    std::vector<TMySearchRec> found;
    // A folder that can't be listed counts as empty.
    for (const auto& name : files.listNames(folder).valueOr({})) {
        auto shown = platform::displayName(name);
        if (matchesMask(pattern, name) || matchesMask(pattern, shown)) {
            auto sortKey = text::foldForComparison(shown);
            found.push_back({name, std::move(shown), std::move(sortKey)});
        }
    }
    // Files that are shown alike are ordered by their real names, so their order is settled too.
    std::ranges::sort(found, {}, [](const TMySearchRec& file) { return std::tie(file.sortKey, file.name); });
    return found;
}

/// The talking list of a folder's files. Its marks only colour it.
class FileList {
public:
    FileList(Runtime& runtime, Area area, std::vector<TMySearchRec> files)
        : runtime_(runtime), speech_(runtime.speech), area_(area.onScreen()), files_(std::move(files)) {
        position_.setCount(files_.size());
        // An area that reaches the bottom right corner gives up its last column, so that writing
        // doesn't touch the screen's last cell.
        if (area_.right == screenColumns && area_.bottom == screenRows && area_.width() > 1)
            --area_.right;
    }

    /// Returns Enter, Tab or Esc.
    Key runChooser() {
        const SavedScreen saved(runtime_.console);
        Key key;
        while (key != Key::Enter && key != Key::Tab && key != Key::Esc) {
            // The first turn handles a key that nobody has pressed, so that the list is drawn and
            // a file is spoken before the first key is read.
            const bool moved = handle(key);
            draw();
            if (moved)
                present(key == Key::Left || key == Key::Right);
            else
                speech_.playBeep(); // the same file again would sound like the next with that initial
            key = runtime_.readKeyAndStopSpeech();
        }
        return key;
    }

    // Null when the position is on no file. The pointer stays valid, because the vector isn't
    // resized once the list is built.
    TMySearchRec* current() {
        const auto index = position_.item();
        return index ? &files_[*index] : nullptr;
    }

private:
    /// False when an initial finds no file after the current one.
    bool handle(Key key) {
        // With Shift the marking comes first, as a plain move would take the same keys and leave
        // the marks alone.
        if ((key.held().shift && moveAndMark(key)) || position_.move(key))
            return true;
        switch (key.code()) {
        // F5 waits for the initial; Ctrl+F5 looks again for the one given last.
        case Key::F5: soughtInitial_ = runtime_.console.readKey().character(); [[fallthrough]];
        case Key::CtrlF5: return findInitial();
        case ' ': markCurrent(current() && !current()->marked); break;
        case '+':
        case '-': markCurrent(key == '+'); break;
        case '*':
        case '/': markRange(0, position_.count(), key == '*'); break;
        // These keep the position. `runChooser` then has the name spelled instead of spoken.
        case Key::Left:
        case Key::Right: break;
        // Other keys bring the position back onto a file, which is then spoken again.
        default: position_.moveTo(position_.nearestItem());
        }
        return true;
    }

    /// "o" finds "Órgão.txt" too. When no file after the current one has the initial, the current one stays.
    bool findInitial() {
        const int start = position_.index();
        const auto initial = text::foldForComparison(soughtInitial_);
        if (position_.findNext([&](int i) { return files_[i].sortKey.starts_with(initial); }))
            return true;
        // The search may have left the position elsewhere.
        position_.moveTo(start);
        return false;
    }

    /// With Shift, the way down marks and the way up unmarks.
    bool moveAndMark(Key key) {
        // Both ways take in the current file. With index 4 of 10, the way to the top unmarks 0 to
        // 4, and the way to the end marks 4 to 9.
        if (leadsToFirstItem(key) || leadsToLastItem(key)) {
            if (leadsToFirstItem(key))
                markRange(0, position_.index() + 1, false);
            else
                markRange(position_.index(), position_.count(), true);
            speech_.playBeep();
            return position_.move(key);
        }
        const bool isPageKey = key == Key::PageDown || key == Key::PageUp;
        if (!isPageKey && !key.isUpOrDown())
            return false;
        // A page is made of single steps, so that the files passed on the way are marked or
        // unmarked too.
        for (int steps = isPageKey ? ListPosition::pageLength : 1; steps > 0; --steps) {
            if (key == Key::Down || key == Key::PageDown)
                markAndStepDown();
            else
                unmarkAndStepUp();
        }
        return true;
    }

    // Marks both the file that is left and the one that is reached. Only a change to the first
    // beeps, so on a further step down from a file marked here no beep comes from this method.
    void markAndStepDown() {
        if (markCurrent(true))
            speech_.playBeep();
        position_.move(Key::Down);
        markCurrent(true);
    }

    // Only the file that is left loses its mark; the one that is reached keeps what it had.
    void unmarkAndStepUp() {
        if (markCurrent(false))
            speech_.playClick();
        position_.move(Key::Up);
    }

    /// True when that changed the mark.
    bool markCurrent(bool marked) {
        auto* file = current();
        return file && std::exchange(file->marked, marked) != marked;
    }

    // `end` itself is not included. The bounds are cut to the list, so an index that is on no file
    // does no harm.
    void markRange(int start, int end, bool marked) {
        for (int index = std::max(start, 0); index < std::min(end, position_.count()); ++index)
            files_[index].marked = marked;
    }

    void draw() {
        auto& console = runtime_.console;
        position_.scrollTo(position_.nearestItem(), area_.height());
        const int first = position_.firstShown();
        const std::string_view margin = area_.height() > 1 ? " " : "";
        for (int index = first; index < std::min(position_.count(), first + area_.height()); ++index) {
            const auto colour = files_[index].marked ? Colour::Green : Colour::White;
            // The current file is yellow whether it is marked or not; its mark is told by the beep
            // in `present`.
            console.setTextAttribute({index == position_.index() ? Colour::Yellow : colour, Colour::Brown});
            console.moveCursorTo(area_.left, area_.top + index - first);
            // Filling up to the full width wipes out a longer name that stood in the row before.
            writeWithinRow(console, text::padOrCut(text::concat(margin, files_[index].shown), area_.width()));
        }
        if (current())
            console.moveCursorTo(area_.left, area_.top + position_.index() - first);
        else
            console.moveCursorTo(area_.right, area_.bottom);
    }

    void present(bool spelled) {
        const auto* file = current();
        if (!file)
            return speech_.playBeep();
        // Spelling comes without the beep for a mark.
        if (spelled)
            return speech_.spellText(file->shown);
        if (file->marked)
            speech_.playBeep();
        speech_.speakText(file->shown);
    }

    Runtime& runtime_;
    Speech& speech_;
    Area area_;
    std::vector<TMySearchRec> files_;
    ListPosition position_;
    char soughtInitial_ = '\0';
};

/// The chosen file, or only the mask's folder when none was; nothing when the user wants to type again.
std::optional<std::string> chooseFile(Runtime& runtime, Area area, std::string_view mask, std::string_view directory) {
    const std::string typedFolder(platform::folderOf(mask));
    const auto folder = platform::pathFrom(directory, typedFolder);
    auto files = listFiles(runtime.files, folder, platform::fileNameOf(mask));
    // Without a match no list appears, and the caller gets the folder just as it was typed.
    if (files.empty())
        return typedFolder;

    FileList list(runtime, area, std::move(files));
    const auto key = runtime.widgetMemory.lastChooserKey = list.runChooser();
    if (key == Key::Tab)
        return std::nullopt;
    const auto* file = list.current();
    if (key == Key::Esc || !file)
        return typedFolder;
    // In the starting directory the file keeps the folder as typed, so a short entry gives a short
    // name. Elsewhere the result is built on the folder's resolved path.
    return platform::joinPath(runtime.files.isSameFile(folder, directory) ? typedFolder : folder, file->name);
}

} // namespace

std::string readFileName(Runtime& runtime, int listRows, std::string_view directory) {
    return readFileName(runtime, listRows, directory, "", Field::usualLength);
}

std::string readFileName(Runtime& runtime, int listRows, std::string_view directory, std::string_view proposed,
                         int maxLength) {
    auto field = fieldAtCursor(runtime.console);
    field.directory = directory;
    field.maxLength = maxLength;
    // Taken before the editing moves the cursor, since the list opens where the field began.
    const auto [column, row] = runtime.console.cursor();
    // The proposed name is offered once; after a Tab in the list the field starts empty.
    for (std::string typed(proposed);; typed.clear()) {
        const auto key = runtime.widgetMemory.lastChooserKey = editField(runtime, typed, field);
        if (key == Key::Esc)
            return {};

        std::string name(text::trim(typed));
        // With the separator at its end, a folder's name is read as the folder to list and not as
        // the beginning of a file's name.
        if (!name.empty() && runtime.files.isDirectoryAccessible(platform::pathFrom(directory, name)))
            name = platform::withTrailingSeparator(name);
        // Enter accepts the name without asking whether such a file exists. Only a "*" makes it
        // open the list.
        if (key == Key::Enter && !text::contains(name, '*'))
            return name;
        if (auto chosen = chooseFile(runtime, {column, row, screenColumns, row + listRows - 1}, name, directory))
            return *chosen;
        // Two clicks tell that the typing begins again.
        runtime.speech.playClick();
        runtime.speech.playClick();
    }
}

} // namespace quelmar::runtime
