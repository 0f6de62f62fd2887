#include "runtime/runtime.h"

#include "text/strings.h"

namespace quelmar::runtime {

Runtime::Runtime(platform::Desktop& desktop, const platform::FileSystem& fileSystem, SettingsFile settings)
    : files(fileSystem), settingsFile(std::move(settings)), console(desktop, loadConsoleSettings(settingsFile)),
      player(console, files, desktop.openWaveOut()), speech({desktop, files, settingsFile, console, player}),
      programs(console, files, desktop.shell()) {}

void Runtime::writeAndSpeak(std::string_view text) {
    console.write(text);
    speech.speakText(text);
}

void Runtime::writeLineAndSpeak(std::string_view text) {
    writeAndSpeak(text);
    console.writeLine();
}

void Runtime::writeAndSpeakInt(long long number) {
    writeAndSpeak(std::to_string(number));
}

Key Runtime::readKeyPair() {
    auto key = readKeyAndStopSpeech();
    for (; key == Key::F8; key = readKeyAndStopSpeech())
        speech.speakTime();
    if (key.isPrefix())
        key = console.readKey();
    // The line editor gives these two codes meanings of its own.
    if (key.isPrintable() && !text::contains("Þß"_l1, key.character()))
        console.writeChar(key.character());
    return key;
}

Key Runtime::readKeyAndStopSpeech() {
    // A program that the user left running is looked for every little while, so that its end is heard when it comes.
    std::optional<Key> key;
    while (programs.isAnythingWaiting() && !(key = console.readKeyBefore(console.now() + OutsidePrograms::pollTime)))
        programs.noticeEnded();
    const auto read = key ? *key : console.readKey();
    speech.stopSpeech();
    programs.noticeEnded();
    return read;
}

} // namespace quelmar::runtime
