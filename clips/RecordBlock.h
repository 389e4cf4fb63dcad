#pragma once
// The records of one content list in one contiguous allocation, so passes over a large catalogue
// walk memory in order. Records are made in place, a range at a time, possibly by several
// threads at once; the block ends every record made in it.
#include <cstddef>
#include <memory>

#include "clips/vesk_ListDataSet.h"

class RecordBlock {
  public:
    explicit RecordBlock(std::size_t capacity);
    ~RecordBlock();
    RecordBlock(const RecordBlock&) = delete;
    RecordBlock& operator=(const RecordBlock&) = delete;

    // Makes the records at [begin, end) with their initial values. Each range is made once; the
    // block counts as holding `size` records when every range below `size` is made.
    void make(std::size_t begin, std::size_t end) noexcept;
    void set_size(std::size_t size) noexcept { size_ = size; }
    std::size_t size() const { return size_; }
    vesk_ListDataSet& operator[](std::size_t i) { return records_[i]; }

  private:
    struct Free {
        void operator()(vesk_ListDataSet* records) const;
    };
    std::unique_ptr<vesk_ListDataSet, Free> storage_;
    vesk_ListDataSet* records_;
    std::size_t size_ = 0;
};
