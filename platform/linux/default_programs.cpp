#include "platform/default_programs.h"

#include "platform/linux/glib_pointers.h"
#include "platform/path.h"
#include "text/strings.h"

#include <algorithm>
#include <gio/gdesktopappinfo.h>

namespace quelmar::platform {
namespace {

using Words = std::vector<std::string>;

struct Need {
    const char* mediaType;
    std::string_view category; ///< of the Desktop Menu standard; word processors and browsers open plain text too
};

constexpr Need needOf(ProgramKind kind) {
    if (kind == ProgramKind::TextEditor)
        return {"text/plain", "TextEditor"};
    return kind == ProgramKind::Browser ? Need{"text/html", "WebBrowser"} : Need{"audio/mpeg", "Player"};
}

/// Without its option, each of these hands the file to a copy that is already running, and ends before it is edited.
constexpr std::pair<std::string_view, std::string_view> optionsToStay[] = {
    {"gedit", "--standalone"},
    {"gnome-text-editor", "--standalone"},
    {"kate", "--block"},
    {"mousepad", "--disable-server"},
};

bool isFileCode(std::string_view word) {
    return word == "%f" || word == "%F" || word == "%u" || word == "%U";
}

/// The words before the file in an Exec line. Nothing when the file doesn't come last, where it will be put.
std::optional<Words> wordsBeforeFile(const char* commandLine) {
    int count = 0;
    char** parsed = nullptr;
    if (commandLine == nullptr || !g_shell_parse_argv(commandLine, &count, &parsed, nullptr))
        return std::nullopt;
    Words words(parsed, parsed + count);
    g_strfreev(parsed);
    if (words.size() < 2 || !isFileCode(words.back()))
        return std::nullopt;
    std::erase_if(words, [](const std::string& word) { return word.size() == 2 && word.starts_with('%'); });
    return words.empty() ? std::nullopt : std::optional(words);
}

std::string quoted(std::string_view word) {
    return text::concat("\"", word, "\"");
}

std::string commandOf(const std::string& path, Words arguments) {
    for (const auto& [program, option] : optionsToStay)
        if (fileNameOf(path) == program)
            arguments.emplace(arguments.begin(), option);
    auto command = arguments.empty() ? path : quoted(path);
    for (const auto& argument : arguments)
        command += text::concat(" ", text::contains(argument, ' ') ? quoted(argument) : argument);
    return fromNativeName(command);
}

std::optional<std::string> commandIfSuitable(GAppInfo* program, const Need& need) {
    if (!G_IS_DESKTOP_APP_INFO(program))
        return std::nullopt;
    auto* const entry = G_DESKTOP_APP_INFO(program);
    const char* const categories = g_desktop_app_info_get_categories(entry);
    if (g_desktop_app_info_get_boolean(entry, "Terminal") || categories == nullptr ||
        std::ranges::count(text::split(categories, ';'), need.category) == 0)
        return std::nullopt;

    const auto words = wordsBeforeFile(g_app_info_get_commandline(program));
    const StringPointer path(words ? g_find_program_in_path(words->front().c_str()) : nullptr);
    return words && path ? std::optional(commandOf(path.get(), {words->begin() + 1, words->end()})) : std::nullopt;
}

bool opens(GAppInfo* program, const char* mediaType) {
    const auto* const types = g_app_info_get_supported_types(program);
    return types != nullptr && g_strv_contains(types, mediaType);
}

} // namespace

std::optional<std::string> findDesktopProgram(ProgramKind kind) {
    const auto need = needOf(kind);
    const ObjectPointer<GAppInfo> preferred(g_app_info_get_default_for_type(need.mediaType, FALSE));
    if (auto command = commandIfSuitable(preferred.get(), need))
        return command;

    // Asking for the programs of one type would rest on a cache that a small installation doesn't keep.
    for (const auto& program : takeObjects<GAppInfo>(g_app_info_get_all()))
        if (auto command = opens(program.get(), need.mediaType) ? commandIfSuitable(program.get(), need) : std::nullopt)
            return command;
    return std::nullopt;
}

} // namespace quelmar::platform
