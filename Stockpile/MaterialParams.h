// Material parameter ids: the drawing code names a shader parameter once ("worldMat", "baseTexture") and
// then sets it by a number. The ids live here, once in the process, so that the program and the engine agree.
#pragma once

#include "Platform/Export.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Render::MaterialSystem {

// The same id for the same name on every call, from any library or thread; ids start at 1 and are
// handed out in the order that names are first asked for. Names are compared exactly.
SC_EXPORT uint32_t ParamIDFromName(std::string_view name);

// The name of an id from ParamIDFromName; empty for any other number.
SC_EXPORT std::string ParamNameFromID(uint32_t id);

} // namespace Render::MaterialSystem
