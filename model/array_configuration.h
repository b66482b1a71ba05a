// The array configurations the console knows, and their names as the scenario runner spells them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vornal {

enum class ArrayConfiguration { conformal, circular, illumination };

// Every configuration, entry i being the value i; a profile row each (model/profile.cpp).
inline constexpr std::array<ArrayConfiguration, 3> kConfigurations = {
    ArrayConfiguration::conformal, ArrayConfiguration::circular, ArrayConfiguration::illumination};

std::string_view nameOf(ArrayConfiguration configuration);  // "conformal", "circular", "illumination"
std::optional<ArrayConfiguration> configurationNamed(std::string_view name);

// Every configuration's name in the order of kConfigurations, joined: ("|", "|") gives "conformal|circular|
// illumination", (", ", " or ") "conformal, circular or illumination", as usages and messages list them.
std::string configurationNames(std::string_view separator, std::string_view lastSeparator);

}  // namespace vornal
