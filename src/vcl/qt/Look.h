// The classic desktop look the game's pictures are drawn for.
#pragma once

class QApplication;

namespace vcl::qt {

// Qt's built-in Windows style with silver faces, grey and black shadows.
void ApplyClassicLook(QApplication& application);

} // namespace vcl::qt
