/*
 * Checks the helpers that spread numbered steps over threads while reporting progress to the
 * caller. Steps may run at the same time on different threads, so what they change is atomic;
 * progress stays on the calling thread and needs no lock. A run ends by finishing, by a progress
 * callback returning false, or by an exception.
 */
#include "mail/store/parallel_reading.h"

#include <gmock/gmock.h>

#include <atomic>
#include <new>
#include <numeric>
#include <thread>
#include <tuple>

namespace quelmar::mail {
namespace {

TEST(ParallelReading, EachStepRunsOnceAndProgressIsHeardInOrderOnTheCallersThread) {
    for (const std::size_t count : {0, 1, 63, 64, 5000}) {
        std::vector<std::atomic<int>> runs(count);
        std::vector<std::size_t> heard;
        const auto caller = std::this_thread::get_id();
        const auto done = readOnSomeThreads(
            count, [&](std::size_t index) { ++runs[index]; },
            [&](std::size_t step) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                heard.push_back(step);
                return true;
            });
        EXPECT_TRUE(done);
        std::vector<std::size_t> inOrder(count);
        // Progress hears how many steps are done, from 1 to count, not which index finished; for a
        // count of 0 it hears nothing.
        std::iota(inOrder.begin(), inOrder.end(), 1);
        EXPECT_EQ(heard, inOrder) << count;
        EXPECT_TRUE(std::ranges::all_of(runs, [](const auto& times) { return times == 1; })) << count;
    }
    const auto squares = readEach(1000, [](std::size_t index) { return index * index; });
    ASSERT_TRUE(squares);
    EXPECT_EQ(squares->at(999), 999U * 999U);
}

TEST(ParallelReading, CancellingStartsNoFurtherStepAndIsHeardNoMore) {
    std::atomic<std::size_t> started = 0;
    const auto step = [&](std::size_t) {
        ++started;
        // The pause keeps the other threads from finishing all 10,000 steps before the
        // cancellation at 1000 is noticed.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    };
    std::size_t heard = 0;
    const auto tenPercent = [&](std::size_t done) {
        heard = done;
        return done < 1000;
    };
    EXPECT_TRUE(readOnSomeThreads(10'000, step, tenPercent).failedWith(Error::Cancelled));
    EXPECT_EQ(heard, 1000U);
    // Steps already under way may still finish, so the exact number started is not fixed.
    EXPECT_LT(started, 10'000U);
    EXPECT_FALSE(readEach(
        10, [](std::size_t index) { return index; }, [](std::size_t) { return false; }));
}

TEST(ParallelReading, WhatAStepOrTheProgressThrowsReachesTheCaller) {
    // Derives from nothing, so passing on just std::exception would not be enough.
    struct ProgramEnd {};
    const auto endAtTheHundredth = [](std::size_t done) {
        if (done == 100)
            throw ProgramEnd{};
        return true;
    };
    EXPECT_THROW(std::ignore = readOnSomeThreads(
                     5000, [](std::size_t) {}, endAtTheHundredth),
                 ProgramEnd);
    // Tries the first, a middle and the last index, since an exception on another thread must be
    // carried over to the caller.
    for (const std::size_t failing : {0, 2500, 4999}) { // on whichever thread takes it
        const auto step = [failing](std::size_t index) {
            if (index == failing)
                throw std::bad_alloc();
        };
        EXPECT_THROW(std::ignore = readOnSomeThreads(5000, step), std::bad_alloc) << failing;
    }
}

} // namespace
} // namespace quelmar::mail
