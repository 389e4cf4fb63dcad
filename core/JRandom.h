#pragma once
// Distinct random integers from 0 to total-1 in random order, drawn from the engine's one
// generator (so a seeded test repeats). Asking for more values than exist is an error the caller
// sees (std::invalid_argument), never an endless draw.
#include <vector>

class JRandom {
  public:
    // `count` values of 0..total-1; 1 <= count <= total.
    static std::vector<int> getRandoms(int total, int count);
    // The same, never returning `except` (or `except1`, `except2`).
    static std::vector<int> getRandoms(int total, int count, int except);
    static std::vector<int> getRandoms(int total, int count, int except1, int except2);
};
