#pragma once
// The records of one content list in one contiguous allocation, so passes over a large catalogue
// walk memory in order. Records are made in place, a range at a time, possibly by several
// threads at once; the block ends every record made in it.
#include <atomic>
#include <cstddef>
#include <memory>

#include "clips/vesk_ListDataSet.h"

class RecordBlock {
  public:
    explicit RecordBlock(std::size_t capacity);
    ~RecordBlock();
    RecordBlock(const RecordBlock&) = delete;
    RecordBlock& operator=(const RecordBlock&) = delete;

    // Makes the records at [begin, end) with their initial values. Each range is made once, and
    // the ranges made together cover [0, n) for some n: the block ends that many records.
    void make(std::size_t begin, std::size_t end) noexcept;
    vesk_ListDataSet& operator[](std::size_t i) { return records_[i]; }

  private:
    struct Free {
        void operator()(vesk_ListDataSet* records) const;
    };
    std::unique_ptr<vesk_ListDataSet, Free> storage_;
    vesk_ListDataSet* records_;
    std::atomic<std::size_t> made_ = 0;
};
