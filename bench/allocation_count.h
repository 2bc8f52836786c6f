#pragma once

// Counts the program's heap allocations: linking this replaces the global
// operator new, so that a benchmark can say how many a frame makes.
namespace bench {

long allocationCount();

}  // namespace bench
