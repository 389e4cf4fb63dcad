/*
 * Each overload builds a table with one flag per value, marks the excluded values in it and hands
 * it to a single drawing loop. The loop also marks what it draws, so one table serves both to
 * exclude values and to keep the results distinct.
 */
#include "core/JRandom.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/Random.h"

namespace {

// Rejection drawing: redraw a value already taken or excluded until `count` are stored.
std::vector<int> draw(int total, int count, std::vector<bool> taken) {
    int available = 0;
    for (bool t : taken)
        available += t ? 0 : 1;
    // Counted after the exclusions: a total of 5 with one value excluded leaves 4, so a count of 5
    // throws. Without this test the loop below would never end.
    if (count < 1 || count > available)
        throw std::invalid_argument(fmt::format(
            "getRandoms: cannot draw {} distinct values from {} available", count, available));
    std::vector<int> results;
    results.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(results.size()) < count) {
        const int r = engine::random_int(0, total);
        if (taken[static_cast<std::size_t>(r)]) continue;
        taken[static_cast<std::size_t>(r)] = true;
        results.push_back(r);
    }
    return results;
}

std::vector<bool> marks(int total) {
    if (total < 1) throw std::invalid_argument(fmt::format("getRandoms: total {} < 1", total));
    return std::vector<bool>(static_cast<std::size_t>(total), false);
}

// A value outside the range is ignored and a repeated one is marked once, so except1 may equal
// except2.
void exclude(std::vector<bool>& taken, int value) {
    if (value >= 0 && value < static_cast<int>(taken.size()))
        taken[static_cast<std::size_t>(value)] = true;
}

}  // namespace

std::vector<int> JRandom::getRandoms(int total, int count) {
    return draw(total, count, marks(total));
}

std::vector<int> JRandom::getRandoms(int total, int count, int except) {
    auto taken = marks(total);
    exclude(taken, except);
    return draw(total, count, std::move(taken));
}

std::vector<int> JRandom::getRandoms(int total, int count, int except1, int except2) {
    auto taken = marks(total);
    exclude(taken, except1);
    exclude(taken, except2);
    return draw(total, count, std::move(taken));
}
