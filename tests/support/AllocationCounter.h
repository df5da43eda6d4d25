#pragma once

#include <cstdint>

namespace stackfall_test {

// Counts heap allocations (operator new in all its forms) made on this thread while it lives.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int64_t count() const;

private:
    int64_t start_;
    bool wasCounting_;
};

}  // namespace stackfall_test
