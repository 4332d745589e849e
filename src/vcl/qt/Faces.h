// The font mapper: which installed face draws each font family the classic desktop names.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>

namespace vcl::qt {

// Makes the program's font database hold the stand-in faces alone, read from the files the
// Debian packages they come in install, with none of the machine's font rules or the player's
// font settings: a family is drawn in the same face, rasterised the same way, on every machine, and
// the toolkit lists a handful of faces at start instead of every face installed. A face that is
// missing is said once through `warn`, and its families are drawn in the nearest face the
// machine's own font configuration finds. Call once, before the toolkit starts.
void SettleFaces(const std::function<void(const std::string&)>& warn);

// The face that draws a family as the windows name it. A family the table does not know is drawn
// in the face of the desktop's default family.
QString FaceFor(std::string_view family);

} // namespace vcl::qt
