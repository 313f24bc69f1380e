// The ordered parallel loop: every item scored once by one worker, visited in item order on the
// calling thread, the first failing item's error raised after the items before it, whatever
// the number of threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "damage/search/OrderedParallelLoop.h"

TEST(OrderedParallelLoop, EveryItemScoredOnceAndVisitedInOrder)
{
    for (const std::size_t workers : {std::size_t {0}, std::size_t {1}, std::size_t {2}, std::size_t {8}}) {
        for (const std::size_t count : {std::size_t {0}, std::size_t {1}, std::size_t {5}, std::size_t {5184}}) {
            SCOPED_TRACE("workers " + std::to_string(workers) + ", items " + std::to_string(count));
            std::vector<std::atomic<int>> scored(count);
            std::vector<std::size_t> byWorker(count, 99);
            std::vector<std::size_t> visited;
            const std::thread::id caller = std::this_thread::get_id();
            bool visitedElsewhere = false;
            OrderedParallelLoop::Run(
                workers, count,
                [&](std::size_t worker, std::size_t item) {
                    scored[item].fetch_add(1);
                    byWorker[item] = worker;
                },
                [&](std::size_t item) {
                    visitedElsewhere = visitedElsewhere || std::this_thread::get_id() != caller;
                    visited.push_back(item);
                });
            for (std::size_t item = 0; item < count; ++item) {
                EXPECT_EQ(scored[item].load(), 1) << item;
                EXPECT_LT(byWorker[item], workers == 0 ? 1u : workers) << item;
            }
            std::vector<std::size_t> inOrder(count);
            for (std::size_t item = 0; item < count; ++item) inOrder[item] = item;
            EXPECT_EQ(visited, inOrder);
            EXPECT_FALSE(visitedElsewhere);
        }
    }
}

TEST(OrderedParallelLoop, TheFirstFailingItemInOrderIsRaisedAfterThoseBeforeIt)
{
    // Items 700 and 300 fail; whichever thread meets which first, the visit stops at 300 with
    // its error, every item before it visited, none after.
    for (const std::size_t workers : {std::size_t {1}, std::size_t {2}, std::size_t {8}}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        std::vector<std::size_t> visited;
        std::string raised;
        try {
            OrderedParallelLoop::Run(
                workers, 1000,
                [](std::size_t, std::size_t item) {
                    if (item == 700 || item == 300) throw std::runtime_error("item " + std::to_string(item));
                },
                [&](std::size_t item) { visited.push_back(item); });
        } catch (const std::runtime_error& error) {
            raised = error.what();
        }
        EXPECT_EQ(raised, "item 300");
        ASSERT_EQ(visited.size(), 300u);
        EXPECT_EQ(visited.back(), 299u);
    }
}

TEST(OrderedParallelLoop, ProgressFromTheCallingThreadOnly)
{
    // Alone, the calling thread scores every item and tells every 16th it takes: items 0, 16,
    // ..., 384, 25 times. With other workers it tells at most as often (they may take every item
    // before it starts), never from another thread, and what it throws stops nothing.
    for (const std::size_t workers : {std::size_t {1}, std::size_t {4}}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<std::size_t> told;
        bool elsewhere = false;
        const std::function<void(std::size_t, std::size_t)> progress = [&](std::size_t done, std::size_t total) {
            elsewhere = elsewhere || std::this_thread::get_id() != caller;
            EXPECT_EQ(total, 400u);
            told.push_back(done);
            throw std::runtime_error("ignored");
        };
        std::size_t visits = 0;
        OrderedParallelLoop::Run(
            workers, 400, [](std::size_t, std::size_t) {}, [&](std::size_t) { ++visits; }, &progress, 16);
        EXPECT_EQ(visits, 400u);
        EXPECT_FALSE(elsewhere);
        EXPECT_LE(told.size(), 25u);
        for (std::size_t k = 1; k < told.size(); ++k) EXPECT_GT(told[k], told[k - 1]);
        if (workers == 1) {
            ASSERT_EQ(told.size(), 25u);
            for (std::size_t k = 0; k < told.size(); ++k) EXPECT_EQ(told[k], 16 * k);
        }
    }
}
