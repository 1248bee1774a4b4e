// Small PNG helper for the content build: crop to the opaque bounds, fit into a
// box, write blank images, colour transparent edges, list opaque bounds.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace meow {
namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

bool ReadPng(const std::string& path, Image& out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    std::cerr << "pngtool: cannot read " << path << ": " << img.message << "\n";
    return false;
  }
  img.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
    std::cerr << "pngtool: cannot decode " << path << ": " << img.message << "\n";
    return false;
  }
  return true;
}

bool WritePng(const std::string& path, const Image& in) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(in.width);
  img.height = static_cast<png_uint_32>(in.height);
  img.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&img, path.c_str(), 0, in.rgba.data(), 0, nullptr)) {
    std::cerr << "pngtool: cannot write " << path << ": " << img.message << "\n";
    return false;
  }
  return true;
}

// Gives each fully transparent pixel beside a visible one the colour of its
// visible neighbours (weighted by their alpha). A picture filtered on screen
// mixes its edge with those pixels: left black they darken every edge.
void BleedEdges(Image& img) {
  const Image source = img;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (source.At(x, y)[3] != 0) continue;
      double sum[3] = {0, 0, 0}, weight = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
          const std::uint8_t* n = source.At(nx, ny);
          for (int k = 0; k < 3; ++k) sum[k] += n[k] * static_cast<double>(n[3]);
          weight += n[3];
        }
      }
      if (weight <= 0) continue;
      std::uint8_t* p = img.At(x, y);
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(sum[k] / weight + 0.5, 0.0, 255.0));
    }
  }
}

// bleed FILE...: BleedEdges on each file, in place.
int Bleed(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    Image img;
    if (!ReadPng(file, img)) return 1;
    BleedEdges(img);
    if (!WritePng(file, img)) return 1;
  }
  return 0;
}

// The first and last columns and rows holding a pixel that is not fully
// transparent (x1 < 0 when there is none).
struct Bounds {
  int x0, y0, x1, y1;
};
Bounds OpaqueBounds(const Image& img) {
  Bounds b{img.width, img.height, -1, -1};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.At(x, y)[3] > 0) {
        b.x0 = std::min(b.x0, x); b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x); b.y1 = std::max(b.y1, y);
      }
  return b;
}

// bounds MARGIN IN...: prints "x y w h" for each IN, the opaque bounds grown
// by MARGIN transparent pixels (inside the picture); the whole picture when
// nothing in it is opaque.
int PrintBounds(int margin, const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    Image img;
    if (!ReadPng(file, img)) return 1;
    Bounds b = OpaqueBounds(img);
    if (b.x1 < 0) b = {0, 0, img.width - 1, img.height - 1};
    const int x0 = std::max(0, b.x0 - margin), y0 = std::max(0, b.y0 - margin);
    const int x1 = std::min(img.width - 1, b.x1 + margin), y1 = std::min(img.height - 1, b.y1 + margin);
    std::cout << x0 << " " << y0 << " " << x1 - x0 + 1 << " " << y1 - y0 + 1 << "\n";
  }
  return 0;
}

// crop IN OUT OFFX OFFY: writes the opaque bounds of IN and prints "x y w h"
// in the coordinates of the frame IN was rendered from (offset added).
// Exit code 3 when the art touches the edge of the rendered window.
int Crop(const std::string& in, const std::string& out, int offX, int offY) {
  Image img;
  if (!ReadPng(in, img)) return 1;
  const auto [x0, y0, x1, y1] = OpaqueBounds(img);
  if (x1 < 0) {
    std::cerr << "pngtool: " << in << " is empty\n";
    return 2;
  }
  bool touches = x0 == 0 || y0 == 0 || x1 == img.width - 1 || y1 == img.height - 1;
  Image c;
  c.width = x1 - x0 + 1;
  c.height = y1 - y0 + 1;
  c.rgba.resize(static_cast<std::size_t>(c.width) * c.height * 4);
  for (int y = 0; y < c.height; ++y)
    std::copy_n(img.At(x0, y0 + y), static_cast<std::size_t>(c.width) * 4, c.At(0, y));
  if (!WritePng(out, c)) return 1;
  std::cout << x0 + offX << " " << y0 + offY << " " << c.width << " " << c.height << "\n";
  if (touches) {
    std::cerr << "pngtool: " << in << " touches the edge of its window\n";
    return 3;
  }
  return 0;
}

// Area-average resample of a premultiplied copy, so transparent edges stay clean.
Image Resample(const Image& src, int w, int h) {
  Image dst;
  dst.width = w;
  dst.height = h;
  dst.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  double sx = static_cast<double>(src.width) / w, sy = static_cast<double>(src.height) / h;
  for (int y = 0; y < h; ++y) {
    double fy0 = y * sy, fy1 = (y + 1) * sy;
    for (int x = 0; x < w; ++x) {
      double fx0 = x * sx, fx1 = (x + 1) * sx;
      double acc[4] = {0, 0, 0, 0}, area = 0;
      for (int yy = static_cast<int>(fy0); yy < std::min(src.height, static_cast<int>(fy1 + 0.999)); ++yy) {
        double wy = std::min<double>(yy + 1, fy1) - std::max<double>(yy, fy0);
        if (wy <= 0) continue;
        for (int xx = static_cast<int>(fx0); xx < std::min(src.width, static_cast<int>(fx1 + 0.999)); ++xx) {
          double wx = std::min<double>(xx + 1, fx1) - std::max<double>(xx, fx0);
          if (wx <= 0) continue;
          const std::uint8_t* p = src.At(xx, yy);
          double a = p[3] / 255.0, wgt = wx * wy;
          acc[0] += p[0] * a * wgt; acc[1] += p[1] * a * wgt; acc[2] += p[2] * a * wgt;
          acc[3] += p[3] * wgt;
          area += wgt;
        }
      }
      std::uint8_t* d = dst.At(x, y);
      if (area <= 0 || acc[3] <= 0) continue;
      double alpha = acc[3] / area;
      double inv = 255.0 / acc[3];
      for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>(std::clamp(acc[k] * inv + 0.5, 0.0, 255.0));
      d[3] = static_cast<std::uint8_t>(std::clamp(alpha + 0.5, 0.0, 255.0));
    }
  }
  return dst;
}

// fit IN OUT W H: scale IN (keeping its aspect) into a W x H box, centred.
int Fit(const std::string& in, const std::string& out, int w, int h) {
  Image src;
  if (!ReadPng(in, src)) return 1;
  double s = std::min(static_cast<double>(w) / src.width, static_cast<double>(h) / src.height);
  int rw = std::max(1, static_cast<int>(src.width * s + 0.5));
  int rh = std::max(1, static_cast<int>(src.height * s + 0.5));
  Image scaled = Resample(src, rw, rh);
  Image dst;
  dst.width = w;
  dst.height = h;
  dst.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  int ox = (w - rw) / 2, oy = (h - rh) / 2;
  for (int y = 0; y < rh; ++y)
    std::copy_n(scaled.At(0, y), static_cast<std::size_t>(rw) * 4, dst.At(ox, oy + y));
  BleedEdges(dst);
  return WritePng(out, dst) ? 0 : 1;
}

int Usage() {
  std::cerr << "usage: pngtool crop IN OUT OFFX OFFY | fit IN OUT W H | blank OUT W H | bounds MARGIN IN... | bleed IN...\n";
  return 64;
}

}  // namespace
}  // namespace meow

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.empty()) return meow::Usage();
  try {
    if (a[0] == "crop" && a.size() == 5) return meow::Crop(a[1], a[2], std::stoi(a[3]), std::stoi(a[4]));
    if (a[0] == "bleed") return meow::Bleed({a.begin() + 1, a.end()});
    if (a[0] == "bounds" && a.size() >= 2) return meow::PrintBounds(std::stoi(a[1]), {a.begin() + 2, a.end()});
    if (a[0] == "fit" && a.size() == 5) return meow::Fit(a[1], a[2], std::stoi(a[3]), std::stoi(a[4]));
    if (a[0] == "blank" && a.size() == 4) {
      meow::Image img;
      img.width = std::stoi(a[2]);
      img.height = std::stoi(a[3]);
      img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);
      return meow::WritePng(a[1], img) ? 0 : 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "pngtool: " << e.what() << "\n";
    return 64;
  }
  return meow::Usage();
}
