#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A property that fails is a finding: say which and stop, so that libFuzzer keeps the input.
inline void require(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}
