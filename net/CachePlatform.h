#pragma once
// Which platforms keep the disk cache.
namespace KES::CACHE_lib {

// True on Android, iPhone, the development editor and the Linux desktop; false on the web page,
// where no cache operation touches a file. Never fails.
bool SuitablePlatform();

} // namespace KES::CACHE_lib
