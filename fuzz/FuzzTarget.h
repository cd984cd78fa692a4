// A fuzz target: one function that takes any bytes and must neither crash, nor hang, nor leak.
// The same target builds against libFuzzer (make fuzz, clang) or against the plain mutation
// driver (make test, any compiler); see fuzz/README.md.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
