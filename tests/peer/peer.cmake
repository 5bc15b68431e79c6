# The protocol peer: a loopback HTTPS server on cpp-httplib (with OpenSSL), a test CA made with
# OpenSSL, and the listing decoder on zlib.
pkg_check_modules(ATLAS_CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
target_link_libraries(atlas_testsupport PUBLIC
  PkgConfig::ATLAS_CPPHTTPLIB OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB Threads::Threads platform_http)
