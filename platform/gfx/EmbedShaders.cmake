# Writes the GLSL files of DIR into OUT as string literals (run at build time).
file(GLOB files ${DIR}/*.vert ${DIR}/*.frag)
list(SORT files)
set(body "")
foreach(f IN LISTS files)
  get_filename_component(name ${f} NAME)
  file(READ ${f} text)
  string(APPEND body "    {\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()
file(WRITE ${OUT}.tmp
"// Made by EmbedShaders.cmake from data/shaders; do not edit.\n#include \"platform/gfx/EmbeddedShaders.h\"\n\nnamespace platform {\n\nnamespace {\nstruct Entry {\n    const char* name;\n    const char* text;\n};\nconst Entry kEntries[] = {\n${body}};\n} // namespace\n\nstd::string_view embeddedShaderSource(std::string_view fileName) {\n    for (const Entry& e : kEntries)\n        if (fileName == e.name) return e.text;\n    return {};\n}\n\n} // namespace platform\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
