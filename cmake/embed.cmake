# Turns one text file into a C++ source that defines
#   const std::string_view tarn::tables::<NAME>
# holding the file's bytes. Called as
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<identifier> -P embed.cmake
file(READ ${INPUT} content HEX)
string(LENGTH "${content}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${content}")
string(REGEX REPLACE "(([^,]*,){16})" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUTPUT}
"// Generated from ${INPUT}; do not edit.
#include \"tables.h\"

namespace tarn::tables {
namespace {
const char bytes[] = {
  ${bytes} '\\0'};
}  // namespace
const std::string_view ${NAME}(bytes, ${byte_count});
}  // namespace tarn::tables
")
