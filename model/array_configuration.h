#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vornal {

enum class ArrayConfiguration { conformal, circular, illumination };

inline constexpr std::array<ArrayConfiguration, 3> kConfigurations = {
    ArrayConfiguration::conformal, ArrayConfiguration::circular, ArrayConfiguration::illumination};

std::string_view nameOf(ArrayConfiguration configuration);  // "conformal", "circular", "illumination"
std::optional<ArrayConfiguration> configurationNamed(std::string_view name);

}  // namespace vornal
