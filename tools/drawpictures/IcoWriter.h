// Encodes an icon image as a Windows icon file holding that one image.
#pragma once

#include "ByteWriter.h"
#include "IndexedImage.h"

Bytes EncodeIco(const IconImage& icon);
