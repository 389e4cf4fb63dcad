#pragma once
// Raised when an advert content list cannot be read; the message says what is wrong and where.
#include <stdexcept>

class AdvertListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
