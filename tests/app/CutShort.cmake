# Writes a window description cut short: its first half, up to the end of a line.
#   cmake -DDESCRIPTION=<file> -DOUTPUT=<file> -P CutShort.cmake
file(READ "${DESCRIPTION}" text)
string(LENGTH "${text}" length)
math(EXPR half "${length} / 2 + 1")
string(SUBSTRING "${text}" 0 ${half} head)
string(FIND "${head}" "\n" lastLineEnd REVERSE)
if(lastLineEnd LESS 0)
    message(FATAL_ERROR "${DESCRIPTION} has no line end in its first half")
endif()
math(EXPR kept "${lastLineEnd} + 1")
string(SUBSTRING "${text}" 0 ${kept} head)
file(WRITE "${OUTPUT}" "${head}")
