/*
 * Converts pictures between memory and PNG by two routes through libpng. Encode hands row pointers
 * to EncodeRows, which collects the output in a string; Decode uses the simplified png_image
 * interface, while ReadPackagedFile drives DecodeRows through the low-level one, where it can set
 * a decoder option. Both decoders refuse sides of 0 or above kMaxSide before allocating pixels,
 * and return RGBA. The low-level helpers jump back to their setjmp on a libpng error, so the
 * containers they fill belong to their callers.
 */
#include "engine/platform/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/base/AtomicFile.h"

namespace meow {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

// Kept free of objects with destructors: libpng reports errors by longjmp.
bool EncodeRows(const PixelBuffer& image, std::string* out, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // An error in the libpng calls below returns here a second time with a nonzero value, so the
  // structs are freed on this path too.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               image.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Level 1 with the "sub" filter: several times faster than the defaults on
  // a full frame, and still far smaller than raw pixels for flat art.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Failures are the caller's to report, not libpng's to print.
void FailQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void WarnNothing(png_structp, png_const_charp) {}

// offset never passes bytes.size(), which keeps the unsigned subtraction in ReadFromMemory from
// wrapping.
struct MemorySource {
  std::span<const uint8_t> bytes;
  size_t offset = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (length > source->bytes.size() - source->offset) png_error(png, "the picture ends early");
  std::memcpy(out, source->bytes.data() + source->offset, length);
  source->offset += length;
}

// Any PNG as 8-bit RGBA rows into `image` (sized here); kept free of objects
// with destructors: libpng reports errors by longjmp.
bool DecodeRows(png_structp png, png_infop info, MemorySource* source, PixelBuffer* image,
                std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, source, ReadFromMemory);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > PngCodec::kMaxSide || height > PngCodec::kMaxSide) return false;
  // These transforms bring every colour type to four bytes a pixel: a 16-bit grey sample 0x8012
  // drops to 0x80, is repeated for red, green and blue, and gains alpha 0xff. Expansion turns
  // palettes into colours and a transparency chunk into alpha, which the filler then leaves alone.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Applies the transforms to the info struct, so the row size checked next is that of the
  // converted rows.
  png_read_update_info(png, info);
  // The row buffers hold exactly width * 4 bytes; a longer row would be written past its end.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;
  *image = PixelBuffer(static_cast<int>(width), static_cast<int>(height), 4);
  rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = image->Row(static_cast<int>(y));
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

std::optional<std::string> PngCodec::Encode(const PixelBuffer& image) {
  // A pixel vector shorter than height rows is refused, since libpng would read past its end.
  if (image.Empty() || (image.channels != 3 && image.channels != 4) ||
      image.pixels.size() < image.Stride() * static_cast<size_t>(image.height)) {
    return std::nullopt;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.Row(y));
  std::string out;
  // A starting guess of a quarter of the raw size: a 1080 x 1920 RGBA frame reserves 2,073,600
  // bytes, and the string grows if needed.
  out.reserve(image.pixels.size() / 4);
  if (!EncodeRows(image, &out, rows.data())) return std::nullopt;
  return out;
}

std::optional<PixelBuffer> PngCodec::Decode(std::span<const uint8_t> bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
    // A refused size never reaches png_image_finish_read, so what the header read allocated is
    // freed here.
    png_image_free(&png);
    return std::nullopt;
  }
  png.format = PNG_FORMAT_RGBA;
  PixelBuffer image(static_cast<int>(png.width), static_cast<int>(png.height), 4);
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), static_cast<png_int_32>(image.Stride()),
                             nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

bool PngCodec::WriteFile(const std::filesystem::path& path, const PixelBuffer& image) {
  auto bytes = Encode(image);
  if (!bytes) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  // Closed before the test, so a failure while flushing the last buffered bytes counts too.
  file.close();
  return static_cast<bool>(file);
}

std::optional<PixelBuffer> PngCodec::ReadFile(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = AtomicFile::ReadAll(path);
  if (!bytes) return std::nullopt;
  return Decode({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
}

std::optional<PixelBuffer> PngCodec::ReadPackagedFile(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = AtomicFile::ReadAll(path);
  if (!bytes) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, WarnNothing);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  MemorySource source{{reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}};
  PixelBuffer image;
  std::vector<png_bytep> rows;
  // image and rows live in this function, outside the reach of the jump, so they are destroyed
  // normally after a failure.
  const bool decoded = DecodeRows(png, info, &source, &image, &rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!decoded) return std::nullopt;
  return image;
}

std::optional<std::pair<int, int>> PngCodec::ReadSize(const std::filesystem::path& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  const std::pair<int, int> size{static_cast<int>(png.width), static_cast<int>(png.height)};
  // Only the header was read; this closes the file and frees the reader.
  png_image_free(&png);
  if (size.first <= 0 || size.second <= 0 || size.first > kMaxSide || size.second > kMaxSide) return std::nullopt;
  return size;
}

}  // namespace meow
