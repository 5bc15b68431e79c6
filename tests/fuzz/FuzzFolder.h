#pragma once
// A temporary folder for the fuzz programs that read files by path, in TMPDIR; removed at a
// normal exit. run_fuzz.sh points TMPDIR into its own run folder, which goes however a program
// ends (a finding or a signal ends it without its exit code).
#include <filesystem>
#include <span>
#include <string>

namespace atlas::fuzz {

// The folder, created on first use. Never fails (aborts when no folder can be made).
const std::filesystem::path& fuzzFolder();
// Writes the bytes to `name` in the folder and gives its path.
std::string writeFuzzFile(const std::string& name, std::span<const uint8_t> bytes);

} // namespace atlas::fuzz
