#pragma once
// Raised when a clip content list or a clip record's raw subtitle cannot be read; the message
// says what is wrong.
#include <stdexcept>

class vesk_CatalogueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
