#pragma once
// The check that the persistent data folder exists, once per run.
namespace KES::CACHE_lib {

// Creates the folder when it is missing, on the first call of a run only; later calls do
// nothing. A failure to create it is logged by the file access. Never fails.
void CheckDirectoryIntegrityV4();

} // namespace KES::CACHE_lib
