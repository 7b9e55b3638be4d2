# Writes OUTPUT, a C++ source that holds the bytes of INPUT as the array NAME and its length
# as NAME_size, for a header that declares them (HEADER, included by the source).
#   cmake -DINPUT=... -DOUTPUT=... -DNAME=... -DHEADER=... -P embed_bytes.cmake

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT [[
// Written by the build from @INPUT@.
#include "@HEADER@"

const unsigned char @NAME@[] = {
    @bytes@
};
const unsigned long @NAME@_size = @size@;
]] @ONLY)
