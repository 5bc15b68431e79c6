#pragma once
// The browser pages of the sample: the home page ("bwm=0", what the browser opens first) with one
// card per composition.
#include "SampleComposition.h"

#include <map>
#include <string>
#include <vector>

namespace sample {

inline constexpr const char* kHomeUrl = "bwm=0";

// Browse URL -> framework document, as the offline pack stores them.
std::map<std::string, std::string> CatalogPages(const std::vector<SampleComposition>& compositions);

} // namespace sample
