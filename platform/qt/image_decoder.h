// Decoding a picture from its encoded bytes with any image reader Qt has (PNG, JPEG, GIF, BMP,
// WebP, ...), as the icon control does.
#pragma once

#include <QImage>

#include <string_view>

namespace plat {

// The first frame of the picture, or a null image when no reader takes the bytes.
QImage DecodeImage(std::string_view bytes);

}  // namespace plat
