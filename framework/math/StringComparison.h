#pragma once

namespace OrvexGameUtils {

// How names are compared when searching the scene tree.
enum class StringComparison { Ordinal, OrdinalIgnoreCase };

}  // namespace OrvexGameUtils
