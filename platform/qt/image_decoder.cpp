// DecodeImage with QImageReader on an in-memory buffer.
#include "image_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace plat {

QImage DecodeImage(std::string_view bytes) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  return reader.read();
}

}  // namespace plat
