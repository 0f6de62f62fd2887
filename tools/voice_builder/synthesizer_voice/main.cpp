/*
 * Writes the synthesizer voice to the file named on the command line, returning 2 for wrong usage
 * and 1 for a failure.
 */
#include "tools/voice_builder/synthesizer_voice/cutter.h"

#include <fstream>
#include <iostream>

int main(int argumentCount, char** arguments) {
    if (argumentCount != 2) {
        std::cerr << "usage: make_synthesizer_voice DATABASE\n";
        return 2;
    }
    try {
        // All bytes exist before the file is opened, so a failed cut leaves an older file as it
        // was.
        const auto bytes = quelmar::tts::encodeDiphoneDatabase(quelmar::voice_builder::cutSynthesizerVoice());
        std::ofstream file;
        file.exceptions(std::ios::failbit | std::ios::badbit);
        file.open(arguments[1], std::ios::binary);
        file << bytes;
        file.close();
    } catch (const std::exception& error) {
        std::cerr << arguments[1] << ": " << error.what() << '\n';
        return 1;
    }
}
