#pragma once
// Ids for records that come without one: a prefix, the local time in ticks and a run counter.
#include <string>
#include <string_view>

namespace KES::ENC_lib {

// `initaltext` + local ticks + the next value of the run's counter (1 for the first id), all
// decimal with no separators; two ids of the same tick differ in the counter. Never fails.
std::string Generate_Unique_Name(std::string_view initaltext);

} // namespace KES::ENC_lib
