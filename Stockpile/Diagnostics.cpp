/*
 * Logs a failed assertion first, then aborts unless the continue bit is set. The options are one
 * atomic for the whole process and start at 0, so aborting is the default.
 */
#include "Stockpile/Diagnostics.h"

#include "Stockpile/Log.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<uint32_t> assertOptions{0};

} // namespace

void SetDiagAssertOptions(uint32_t options) {
    assertOptions = options;
}

uint32_t GetDiagAssertOptions() {
    return assertOptions;
}

void ReportAssertFailure(const char* expression, const char* file, int line) {
    SC_LOG(app, Error) << "Assertion failed: " << expression << ", " << file << ", line " << line;
    if ((assertOptions & DiagAssertLogAndContinue) == 0)
        std::abort();
}
