#pragma once

// Stresses and stress ranges (MPa) within this of each other are taken as equal, and a range
// below it as none: the counting merges records this close and drops cycles this narrow, the
// plasticity correction and Kt take linearised ranges this small as absent.
constexpr double kStressTolerance = 0.01;
