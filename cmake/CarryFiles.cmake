# Writes the files the Windows game carries as resources (named in its .rc file) into a C++
# table of names and bytes, for a build with no resource compiler of its own (the page).
#   cmake -DRC=tessolvane.rc -DTOP=source-dir -DOUT=carried.cpp -P CarryFiles.cmake
file(STRINGS "${RC}" lines)
set(arrays "")
set(entries "")
set(n 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^\"?([^\" ]+)\"?[ \t]+(RCDATA|ICON)[ \t]+([^ \t]+)$")
        set(name "${CMAKE_MATCH_1}")
        set(path "${TOP}/${CMAKE_MATCH_3}")
        file(READ "${path}" hex HEX)
        string(LENGTH "${hex}" digits)
        math(EXPR size "${digits} / 2")
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
        string(APPEND arrays "static const unsigned char file${n}[] = {${bytes}};\n")
        string(APPEND entries "    {\"${name}\", file${n}, ${size}},\n")
        math(EXPR n "${n} + 1")
    endif()
endforeach()
file(WRITE "${OUT}.new" "// Generated from ${RC}: the files the program carries.
extern \"C\" {
struct VclCarriedFile {
    const char* name;
    const unsigned char* bytes;
    unsigned long size;
};
${arrays}
extern const VclCarriedFile vclCarriedFiles[] = {
${entries}    {nullptr, nullptr, 0},
};
}
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
