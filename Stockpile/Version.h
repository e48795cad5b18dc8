// The version of this build, as the online patch check compares it.
#pragma once

#include "Platform/Export.h"

// major * 10000 + minor * 100 + patch, from the project's version: 0.1.0 is 100.
SC_EXPORT unsigned GetLocalVersionID();
