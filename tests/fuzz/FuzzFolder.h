#pragma once
// A temporary folder for the fuzz programs that read files by path; removed at exit.
#include <filesystem>
#include <span>
#include <string>

namespace atlas::fuzz {

// The folder, created on first use. Never fails (aborts when no folder can be made).
const std::filesystem::path& fuzzFolder();
// Writes the bytes to `name` in the folder and gives its path.
std::string writeFuzzFile(const std::string& name, std::span<const uint8_t> bytes);

} // namespace atlas::fuzz
