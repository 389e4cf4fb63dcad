#pragma once
// A developer helper that nothing calls: a shallow copy of a list (the same items, in the same
// order; shared items stay shared).
#include <vector>

class DataProcess_manager {
  public:
    template <class T>
    static std::vector<T> copy_arralist(const std::vector<T>& list) {
        return std::vector<T>(list.begin(), list.end());
    }
};
