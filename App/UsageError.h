#pragma once
#include <stdexcept>

// A command line the executable cannot run: an unknown flag, a bad value, or a flag that does nothing in
// the chosen mode. what() is one plain line; the process exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
