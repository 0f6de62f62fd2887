#pragma once

#include "platform/desktop.h"
#include "platform/file_system.h"
#include "runtime/console/console.h"
#include "runtime/outside_programs.h"
#include "runtime/settings_file.h"
#include "runtime/speech/speech.h"
#include "runtime/speech/wave_player.h"
#include "runtime/widgets/widget_memory.h"

#include <string_view>

namespace quelmar::runtime {

/// The talking console: what every screen of a program stands on. Making it opens the window; speech starts with
/// `Speech::initSpeech`.
struct Runtime {
    Runtime(platform::Desktop& desktop, const platform::FileSystem& fileSystem)
        : Runtime(desktop, fileSystem, SettingsFile(fileSystem)) {}
    Runtime(platform::Desktop& desktop, const platform::FileSystem& fileSystem, SettingsFile settings);

    void writeAndSpeak(std::string_view text);
    void writeLineAndSpeak(std::string_view text);
    void writeAndSpeakInt(long long number);

    /// The standard way to read a key: a prompt is heard to its end unless a key cuts it short, F8 speaks the time and
    /// the wait goes on, and a printable key is echoed.
    Key readKeyPair();

    Key readKeyAndStopSpeech();

    const platform::FileSystem& files;
    SettingsFile settingsFile;
    Console console;
    WavePlayer player;
    Speech speech;
    OutsidePrograms programs;
    WidgetMemory widgetMemory;
};

} // namespace quelmar::runtime
