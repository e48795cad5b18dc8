// Assertions of the program and its libraries, and how a failed one is handled.
//
//     SC_ASSERT(slot < kSlotCount);
//
// By default a failed assertion is logged and ends the process, so that a test or a developer sees it at
// once. The program chooses at start-up to log it and go on instead, since a player's game should survive
// a fault that a check caught.
#pragma once

#include "Platform/Export.h"

#include <cstdint>

enum DiagAssertOption : uint32_t {
    // A failed assertion is logged and the program goes on.
    DiagAssertLogAndContinue = 1,
};

SC_EXPORT void SetDiagAssertOptions(uint32_t options);
SC_EXPORT uint32_t GetDiagAssertOptions();

// Writes the failure on `app` at error level; then ends the process unless DiagAssertLogAndContinue is set.
SC_EXPORT void ReportAssertFailure(const char* expression, const char* file, int line);

#define SC_ASSERT(condition)                                                                                 \
    ((condition) ? static_cast<void>(0) : ::ReportAssertFailure(#condition, __FILE__, __LINE__))
