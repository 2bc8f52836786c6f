# Writes the translation files of LOCALE_DIR into OUTPUT, a C++ source that
# defines engine::embeddedLocales(), so that they ship inside the program.
#   cmake -DLOCALE_DIR=<folder> -DOUTPUT=<file.cpp> -P embed_locales.cmake
file(GLOB files "${LOCALE_DIR}/*.po")
list(SORT files)
# English first: it is the language the program starts in.
list(FILTER files EXCLUDE REGEX "/en\\.po$")
if(EXISTS "${LOCALE_DIR}/en.po")
  list(PREPEND files "${LOCALE_DIR}/en.po")
endif()

set(arrays "")
set(entries "")
foreach(file IN LISTS files)
  get_filename_component(code "${file}" NAME_WE)
  string(MAKE_C_IDENTIFIER "${code}" name)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # A terminator keeps an empty file a valid array; it is not part of the text.
  string(APPEND arrays "const unsigned char kLocale_${name}[] = {${bytes}0x00};\n")
  string(APPEND entries "    {\"${code}\", {reinterpret_cast<const char*>(kLocale_${name}), sizeof(kLocale_${name}) - 1}},\n")
endforeach()

if(entries STREQUAL "")
  set(table "std::span<const EmbeddedLocale> embeddedLocales() { return {}; }\n")
else()
  set(table "namespace {\n${arrays}const EmbeddedLocale kLocales[] = {\n${entries}};\n}  // namespace\n\nstd::span<const EmbeddedLocale> embeddedLocales() { return kLocales; }\n")
endif()

file(WRITE "${OUTPUT}.tmp" "// Generated from data/locale by engine/localization/embed_locales.cmake.\n#include \"engine/localization/embedded_locales.h\"\n\nnamespace engine {\n\n${table}\n}  // namespace engine\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
