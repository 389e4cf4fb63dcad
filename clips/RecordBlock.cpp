/*
 * Keeps allocation apart from construction: Free releases the memory without running destructors,
 * so ~RecordBlock must end the made records first.
 */
#include "clips/RecordBlock.h"

#include <algorithm>
#include <new>

namespace {
constexpr std::align_val_t record_alignment{alignof(vesk_ListDataSet)};
}

void RecordBlock::Free::operator()(vesk_ListDataSet* records) const {
    ::operator delete(records, record_alignment);
}

// A capacity of 0 still allocates room for one record.
RecordBlock::RecordBlock(std::size_t capacity)
    : storage_(static_cast<vesk_ListDataSet*>(::operator new(
          std::max<std::size_t>(capacity, 1) * sizeof(vesk_ListDataSet), record_alignment))),
      records_(storage_.get()) {}

RecordBlock::~RecordBlock() {
    for (std::size_t i = 0; i < made_; ++i)
        records_[i].~vesk_ListDataSet();
}

void RecordBlock::make(std::size_t begin, std::size_t end) noexcept {
    for (std::size_t i = begin; i < end; ++i)
        new (&records_[i]) vesk_ListDataSet;
    // The atomic sum lets threads add their ranges in any order.
    made_ += end - begin;
}
