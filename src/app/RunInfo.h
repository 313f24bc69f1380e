#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "deck/ReadPosition.h"

// What the results files tell of the run itself, besides its requests.
struct RunInfo {
    std::string version;                    // the program's, as --version prints it
    std::vector<std::string> arguments;     // the command line, the program first
    std::vector<std::string> contextFiles;  // in the order read
    std::string dataFile;
    std::string startTime;  // UTC, ISO 8601 ("2026-12-13T05:02:11Z")
    std::int32_t code = 0;  // the end status's code (0: normal end)
    // When the reading of a card file ended the run: where it stopped (the last line read).
    bool stoppedOnCard = false;
    CardPosition stop;
};
