#pragma once
// Counts the allocations of the engine tests' program (operator new is replaced for it).

namespace fb::test {

/// The allocations made on any thread while it lives (one counter at a time).
class Allocations {
public:
    Allocations();
    ~Allocations();
    Allocations(const Allocations&) = delete;
    Allocations& operator=(const Allocations&) = delete;
    long made() const;
};

}  // namespace fb::test
