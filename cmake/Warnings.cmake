# Warnings for our own targets; errors in CI.
function(atlas_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  if(ATLAS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(ATLAS_FUZZ)
  # Every library carries the coverage the fuzzer steers by. clang 14 cannot build the coroutines
  # with the function-type check, so that one check is left out.
  set(ATLAS_FUZZ_SANITIZERS address,undefined)
  add_compile_options(-fsanitize=fuzzer-no-link,${ATLAS_FUZZ_SANITIZERS} -fno-sanitize=function
                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${ATLAS_FUZZ_SANITIZERS})
elseif(ATLAS_SANITIZE)
  # Line tables are all a sanitizer report needs; full debug information makes this build folder
  # several gigabytes, enough to fill a small CI disk.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

# A platform folder is one library named platform_<folder>, built from every source in it.
function(atlas_platform_library name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(platform_${name} STATIC ${sources})
  target_include_directories(platform_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(platform_${name} PUBLIC ${ARG_LINK})
  atlas_warnings(platform_${name})
endfunction()
