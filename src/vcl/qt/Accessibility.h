// What a screen reader is told of the layer's own widgets: windows and pictures.
#pragma once

namespace vcl::qt {

// Makes windows and pictures known to Qt's accessibility under their proper roles. Safe to call
// any number of times; the first call installs, later ones do nothing.
void InstallAccessibility();

} // namespace vcl::qt
