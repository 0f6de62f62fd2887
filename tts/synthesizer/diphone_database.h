#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::tts {

/// The sound from the middle of one phoneme to the middle of the next, as positions among the database's samples.
struct Diphone {
    std::uint32_t begin = 0;
    std::uint32_t boundary = 0; ///< where the second phoneme starts
    std::uint32_t end = 0;
};

/// A voice: every pair of its phonemes, spoken at one constant pitch.
struct DiphoneDatabase {
    struct Phoneme {
        std::string name;
        bool isStop = false; ///< its diphones meet in the closure, just before the burst
    };

    static constexpr int rate = 16000;

    /// The index of "_".
    static constexpr std::size_t silence = 0;

    std::uint32_t period = 0; ///< of the recorded pitch, in samples
    std::vector<Phoneme> phonemes;
    std::vector<Diphone> diphones; ///< a row for each first phoneme
    std::vector<double> pulses;    ///< the centre of every voiced period, in rising order
    std::vector<std::int16_t> samples;

    std::optional<std::size_t> findPhoneme(std::string_view name) const;

    const Diphone& diphone(std::size_t first, std::size_t second) const {
        return diphones[first * phonemes.size() + second];
    }

    /// The pulse of the period that holds `position`; nothing where the sound is not voiced.
    std::optional<double> pulseNear(double position) const;
};

std::string encodeDiphoneDatabase(const DiphoneDatabase& database);

/// Nothing unless the bytes are a whole database whose diphones all lie among its samples.
std::optional<DiphoneDatabase> decodeDiphoneDatabase(std::string_view bytes);

} // namespace quelmar::tts
