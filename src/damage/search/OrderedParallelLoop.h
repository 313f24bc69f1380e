#pragma once

#include <cstddef>
#include <functional>

#include "damage/search/FunctionRef.h"

// The items 0 .. count - 1 scored by several threads, then visited one by one in their order on
// the calling thread, so that what the visit sees (and an error raised while scoring) does not
// depend on the number of threads nor on the order in which they finish.
//
// score(worker, item) is called once for each item the handing out reaches, by one thread:
// worker 0 is the calling thread, workers 1 .. workers - 1 threads of their own (the items are
// handed out one at a time, a worker's state never shared). An item whose scoring throws stops
// the handing out past it. visit(item) is then called on the calling thread for every item in
// order, up to the first item whose scoring threw (in item order), whose exception is rethrown
// there. A thread that cannot be started leaves its share to the others.
//
// progress, when given, is told by the calling thread (done so far, count) every step items it
// scores; what it throws is ignored.
//
// taking, when given, is called by each worker (with its number) just before it takes its next
// item: what the scoring of earlier items published before that call comes only from items
// handed out before the one the worker takes then (the items are handed out in order).
class OrderedParallelLoop {
public:
    static void Run(std::size_t workers, std::size_t count, FunctionRef<void(std::size_t, std::size_t)> score,
                    FunctionRef<void(std::size_t)> visit,
                    const std::function<void(std::size_t, std::size_t)>* progress = nullptr, std::size_t step = 16,
                    const std::function<void(std::size_t)>* taking = nullptr);
};
