// One fuzzer: libFuzzer's driver hands every input to the entry function that the build names.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return SC_FUZZ_ENTRY(data, size);
}
