# Libraries behind the system's codecs: OpenSSL (AES, MD5), zlib (gzip), pugixml (XML), liblzf.
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(pugixml REQUIRED)
find_library(LZF_LIBRARY lzf REQUIRED)
target_link_libraries(atlas_encoding PUBLIC OpenSSL::Crypto ZLIB::ZLIB ${LZF_LIBRARY})
target_link_libraries(atlas_system PUBLIC pugixml::pugixml)
