#pragma once

#include <ostream>
#include <utility>

// The rule of every damage procedure: compute into the result, then print it on the report
// (when there is one). A computation stopped by an error still prints what it had computed, the
// sections completed before the error, and the error leaves after the writing.
class ComputeThenWrite {
public:
    template <class Result, class Compute>
    static void Run(Result& result, std::ostream* report, Compute&& compute,
                    void (*write)(const Result&, std::ostream&))
    {
        try {
            std::forward<Compute>(compute)();
        } catch (...) {
            if (report != nullptr) write(result, *report);
            throw;
        }
        if (report != nullptr) write(result, *report);
    }
};
