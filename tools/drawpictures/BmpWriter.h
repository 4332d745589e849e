// Encodes a picture as a 16-colour Windows bitmap file, the form the game's pictures are kept in.
#pragma once

#include "ByteWriter.h"
#include "IndexedImage.h"

Bytes EncodeBmp(const IndexedImage& image);
