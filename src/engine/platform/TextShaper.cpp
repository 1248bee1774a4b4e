/*
 * Works out where each glyph of a line starts by shaping the text with HarfBuzz over a FreeType
 * face. Pens gets the font at the wanted size from FontFor, loads one reused buffer, shapes it and
 * turns the running advances into an x per code point. Faces are opened on first use and resized
 * in place, so a font handed out earlier changes with the next size asked of it.
 */
#include "engine/platform/TextShaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

namespace meow {

TextShaper::~TextShaper() {
  // The fonts were created without a destroy callback for their face, so each face is closed here,
  // after its font and before the library.
  for (auto& [key, font] : fonts_) {
    hb_font_destroy(font.font);
    FT_Done_Face(font.face);
  }
  if (buffer_) hb_buffer_destroy(buffer_);
  if (library_) FT_Done_FreeType(library_);
}

hb_font_t* TextShaper::FontFor(const FontFace& face, int pixelSize) {
  auto key = std::make_pair(face.file.string(), face.index);
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    if (!library_ && FT_Init_FreeType(&library_) != 0) return nullptr;
    FT_Face ft = nullptr;
    if (FT_New_Face(library_, face.file.c_str(), face.index, &ft) != 0) return nullptr;
    hb_font_t* font = hb_ft_font_create(ft, nullptr);
    hb_ft_font_set_load_flags(font, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);  // SDL_ttf's light hinting
    found = fonts_.emplace(std::move(key), Font{ft, font, 0}).first;
  }
  Font& font = found->second;
  if (font.pixelSize != pixelSize) {
    // As SDL_ttf sizes a scalable face.
    if (FT_Set_Char_Size(font.face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) != 0) return nullptr;
    hb_ft_font_changed(font.font);
    // Stored only once the resize worked, so a failed size is tried again on the next call.
    font.pixelSize = pixelSize;
  }
  return font.font;
}

bool TextShaper::Pens(const FontFace& face, int pixelSize, std::u32string_view line, std::vector<int>& pens) {
  pens.assign(line.size(), kNoGlyph);
  hb_font_t* font = FontFor(face, pixelSize);
  if (!font) return false;
  if (!buffer_) buffer_ = hb_buffer_create();
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(line.data()), static_cast<int>(line.size()), 0,
                      static_cast<int>(line.size()));
  hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer_, HB_SCRIPT_UNKNOWN);
  hb_buffer_set_language(buffer_, hb_language_get_default());
  // Kerning as SDL_ttf asks for it; no ligatures, since every code point is
  // drawn with its own glyph (a "fi" of the CJK faces would lose its "i").
  constexpr unsigned kAll = static_cast<unsigned>(-1);
  const hb_feature_t features[] = {{HB_TAG('k', 'e', 'r', 'n'), 1, 0, kAll},
                                   {HB_TAG('l', 'i', 'g', 'a'), 0, 0, kAll},
                                   {HB_TAG('c', 'l', 'i', 'g'), 0, 0, kAll}};
  hb_shape(font, buffer_, features, 3);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer_, &count);
  hb_position_t x = 0;
  for (unsigned i = 0; i < count; ++i) {
    // The cluster is the code point's index in the line, and its first glyph sets the pen. The
    // shift floors negatives too: 650 gives 10, -10 gives -1.
    const unsigned cluster = info[i].cluster;
    // 26.6 pixels, floored as the line's own drawing does.
    if (cluster < pens.size() && pens[cluster] == kNoGlyph) pens[cluster] = (x + position[i].x_offset) >> 6;
    x += position[i].x_advance;
  }
  return true;
}

}  // namespace meow
