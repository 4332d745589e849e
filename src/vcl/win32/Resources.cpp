// The files the program carries inside itself: RCDATA resources by name, and icons put back
// together into an .ico file from the icon resources the system keeps them in.
#include "Text.h"
#include "WidgetSet.h"

#include <cstdint>
#include <optional>
#include <windows.h>

namespace vcl {

namespace {

std::optional<std::string_view> Bytes(HRSRC found) {
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        return std::nullopt;
    }
    return std::string_view(static_cast<const char*>(data), SizeofResource(nullptr, found));
}

void Put(std::string& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

std::uint32_t Get(std::string_view in, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// An icon resource is a directory (RT_GROUP_ICON) whose entries name the images (RT_ICON) by
// number; an .ico file has the same entries with the images' places in the file instead.
ws::Resource IconFile(std::string_view group) {
    if (group.size() < 6) {
        return {ws::Resource::Status::Unreadable, "the icon's directory is cut short"};
    }
    const std::uint32_t count = Get(group, 4, 2);
    if (group.size() < 6 + 14 * static_cast<std::size_t>(count)) {
        return {ws::Resource::Status::Unreadable, "the icon's directory is cut short"};
    }
    std::string header;
    std::string images;
    Put(header, 0, 2);
    Put(header, 1, 2);
    Put(header, count, 2);
    const std::size_t imagesAt = 6 + 16 * static_cast<std::size_t>(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 14 * static_cast<std::size_t>(i);
        const auto id = static_cast<WORD>(Get(group, entry + 12, 2));
        HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_ICON);
        const std::optional<std::string_view> image =
            found != nullptr ? Bytes(found) : std::nullopt;
        if (!image) {
            return {ws::Resource::Status::Unreadable, "an image of the icon is missing"};
        }
        header.append(group.substr(entry, 8));
        Put(header, static_cast<std::uint32_t>(image->size()), 4);
        Put(header, static_cast<std::uint32_t>(imagesAt + images.size()), 4);
        images.append(*image);
    }
    return {ws::Resource::Status::Read, header + images};
}

} // namespace

ws::Resource ws::ReadResource(std::string_view name) {
    const std::wstring wide = win32::Wide(name);
    if (HRSRC found = FindResourceW(nullptr, wide.c_str(), RT_RCDATA)) {
        if (const std::optional<std::string_view> bytes = Bytes(found)) {
            return {Resource::Status::Read, std::string(*bytes)};
        }
        return {Resource::Status::Unreadable, "the resource cannot be loaded"};
    }
    // An icon the executable carries as the system's icon, which Explorer shows for it too.
    if (HRSRC found = FindResourceW(nullptr, wide.c_str(), RT_GROUP_ICON)) {
        if (const std::optional<std::string_view> bytes = Bytes(found)) {
            return IconFile(*bytes);
        }
        return {Resource::Status::Unreadable, "the resource cannot be loaded"};
    }
    return {Resource::Status::Missing, "no resource of that name"};
}

} // namespace vcl
