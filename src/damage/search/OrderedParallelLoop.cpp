/*
 * Scores the items on several threads that take indices one at a time from a shared atomic
 * counter, then visits every item in index order on the calling thread. When a scoring throws, the
 * lowest failing index is recorded under a mutex and stored in stopAt, so no item past it is
 * handed out. The final visit loop rethrows that exception on reaching that index, after visiting
 * all earlier items.
 */
#include "damage/search/OrderedParallelLoop.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void OrderedParallelLoop::Run(std::size_t workers, std::size_t count, FunctionRef<void(std::size_t, std::size_t)> score,
                              FunctionRef<void(std::size_t)> visit,
                              const std::function<void(std::size_t, std::size_t)>* progress, std::size_t step,
                              const std::function<void(std::size_t)>* taking)
{
    // Keeps workers between 1 and count, and at 1 when count is 0, so no thread is started with
    // nothing to take: workers 8 and count 3 give 3.
    workers = std::max<std::size_t>(1, std::min(workers, std::max<std::size_t>(count, 1)));
    step = std::max<std::size_t>(step, 1);
    std::atomic<std::size_t> next {0};
    std::atomic<std::size_t> stopAt {count};
    std::mutex failureMutex;
    std::size_t failedAt = count;
    std::exception_ptr failure;
    const auto work = [&](std::size_t worker) {
        std::size_t scored = 0;
        for (;;) {
            if (taking != nullptr && *taking) (*taking)(worker);
            const std::size_t item = next.fetch_add(1);
            // item > stopAt rather than >=: every index is handed out once, so the failed item is
            // never taken again. Items below a failure are still scored, because the visit needs
            // them.
            if (item >= count || item > stopAt.load()) return;
            if (worker == 0 && progress != nullptr && *progress && scored++ % step == 0) {
                try {
                    (*progress)(item, count);
                } catch (...) {
                }
            }
            try {
                score(worker, item);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureMutex);
                // Only a lower failing item replaces the one recorded, because the visit stops at
                // the first in item order. A later item that failed sooner on another thread must
                // not win.
                if (item < failedAt) {
                    failedAt = item;
                    failure = std::current_exception();
                    stopAt.store(item);
                }
                return;
            }
        }
    };
    {
        std::vector<std::thread> started;
        started.reserve(workers);
        for (std::size_t w = 1; w < workers; ++w) {
            try {
                started.emplace_back(work, w);
            } catch (...) {
                break;  // no thread could be started: those started share the items out
            }
        }
        // The calling thread always works as worker 0, so the items are scored even when no thread
        // could be started.
        work(0);
        for (std::thread& thread : started) thread.join();
    }
    // Every thread has joined: failedAt and failure are read by this thread alone.
    for (std::size_t item = 0; item < count; ++item) {
        if (item == failedAt) std::rethrow_exception(failure);
        visit(item);
    }
}
