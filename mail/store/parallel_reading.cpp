#include "mail/store/parallel_reading.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace quelmar::mail {
namespace {

/// Four readers took the headers of 10,000 letters in 40% of the time of one; six or eight, in 35 to 38%.
constexpr unsigned mostReaders = 4;

/// A thread costs more to start than a few files take to read.
constexpr std::size_t leastStepsForAHelper = 64;

unsigned helpersFor(std::size_t count) {
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1U);
    const auto wanted = std::min<std::size_t>(count / leastStepsForAHelper, std::min(cores, mostReaders) - 1);
    return static_cast<unsigned>(wanted);
}

} // namespace

Result<> readOnSomeThreads(std::size_t count, const std::function<void(std::size_t index)>& step,
                           const Progress& progress) {
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> ended = 0;
    std::atomic<bool> stopped = false;
    std::exception_ptr helpersFailure;
    std::mutex failing;
    const auto work = [&] {
        try {
            for (auto index = next++; index < count && !stopped; index = next++) {
                step(index);
                ++ended;
            }
        } catch (...) { // It reaches the caller, as it would have without the helpers.
            const std::scoped_lock one(failing);
            helpersFailure = std::current_exception();
            stopped = true;
        }
    };

    std::size_t heard = 0;
    const auto tell = [&] {
        for (const auto upTo = ended.load(); heard < upTo && !stopped;)
            stopped = !progress(++heard);
    };
    {
        std::vector<std::jthread> helpers;
        try {
            for (auto helper = helpersFor(count); helper > 0; --helper)
                helpers.emplace_back(work);
        } catch (const std::system_error&) { // A helper that can't start leaves more to the others.
        }
        try {
            for (auto index = next++; index < count && !stopped; index = next++) {
                step(index);
                ++ended;
                tell();
            }
        } catch (...) { // the end of the program, say, heard while telling: the helpers stop before it goes on
            stopped = true;
            throw;
        }
    }
    if (helpersFailure)
        std::rethrow_exception(helpersFailure);
    tell();
    return stopped ? Error::Cancelled : Result<>();
}

} // namespace quelmar::mail
