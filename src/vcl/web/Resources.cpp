// The files the program carries inside itself: a table the program's build writes into the
// page, name and bytes (a window description, a picture) in each entry.
#include "WidgetSet.h"

#include <cstring>

extern "C" {
// The table ends with an entry without a name.
struct VclCarriedFile {
    const char* name;
    const unsigned char* bytes;
    unsigned long size;
};
extern const VclCarriedFile vclCarriedFiles[];
}

namespace vcl {

ws::Resource ws::ReadResource(std::string_view name) {
    for (const VclCarriedFile* file = vclCarriedFiles; file->name != nullptr; ++file) {
        if (name == file->name) {
            return {Resource::Status::Read,
                    std::string(reinterpret_cast<const char*>(file->bytes), file->size)};
        }
    }
    return {Resource::Status::Missing, "no resource of that name"};
}

} // namespace vcl
