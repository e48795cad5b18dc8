// The bounding box of a model file (glTF 2.0, text or binary), read without a window: the union of
// its meshes' positions in its default scene, each placed by its node's transforms. World units, in the
// engine's left-handed frame: glTF's with z negated (Docs/data.md).
#pragma once

#include "Engine/Api/wkGeometry.h"

#include <filesystem>
#include <optional>
#include <string>

// Null when the file cannot be read as glTF; `error` then says why. A model without meshes has an
// empty box at its origin.
std::optional<wkBox> ReadModelBounds(const std::filesystem::path& file, std::string& error);
