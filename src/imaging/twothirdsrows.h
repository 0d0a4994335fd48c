#pragma once

#include <cstdint>
#include <span>

namespace orvella {

// One drawn row of a reduction to two thirds from its near source row `nearRow` and far source
// row `farRow`: for `groups` blocks of three source pixels, two drawn pixels each, weighed 3/4
// and 1/4 along each axis and rounded down the same way on every processor.
using ReduceRow = void (*)(const uint32_t* nearRow, const uint32_t* farRow, uint32_t* out,
                           int groups);

// The ways of reducing a row that this processor runs, the fastest first; the last one is
// plain code. All give the same pixels.
std::span<const ReduceRow> rowReducers();

} // namespace orvella
