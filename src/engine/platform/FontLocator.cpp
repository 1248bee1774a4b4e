/*
 * Asks fontconfig for installed fonts ranked by closeness to a pattern and takes the first whose
 * character set holds the required characters. ForLanguage turns a language name into a pattern
 * and a sample through QueryFor, hands them to Match and remembers the answer. Match completes the
 * query, tests the candidates with Covers and reads the winner's file and index with FaceOf.
 */
#include "engine/platform/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "engine/platform/Utf8.h"

namespace meow {
namespace {

struct LanguageQuery {
  const char* pattern;
  const char* sample;  // characters the face must draw
};

LanguageQuery QueryFor(std::string_view language) {
  if (language == "Korean") return {"Noto Sans CJK KR:lang=ko", "가나다한글"};
  if (language == "Japanese") return {"Noto Sans CJK JP:lang=ja", "あいカナ漢字"};
  return {"DejaVu Sans:lang=en", "AaZz09"};
}

bool Covers(FcPattern* font, const std::u32string& codePoints) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  for (char32_t c : codePoints) {
    if (!FcCharSetHasChar(charset, static_cast<FcChar32>(c))) return false;
  }
  return true;
}

std::optional<FontFace> FaceOf(FcPattern* font) {
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FontFace{reinterpret_cast<const char*>(file), index};
}

}  // namespace

std::optional<FontFace> FontLocator::Match(const std::string& pattern, std::string_view mustCover) {
  static std::once_flag init;
  // fontconfig's configuration and caches live until FcFini; ending them at
  // exit leaves no allocation behind for the leak checker.
  std::call_once(init, [] {
    if (FcInit()) std::atexit(FcFini);
  });
  const std::u32string codePoints = Utf8::Decode(mustCover);
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> query(
      FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())), FcPatternDestroy);
  if (!query) return std::nullopt;
  FcPatternAddBool(query.get(), FC_SCALABLE, FcTrue);
  // Both substitutions have to come before the sort: fontconfig's matching expects the configured
  // aliases and the default values to be filled in.
  FcConfigSubstitute(nullptr, query.get(), FcMatchPattern);
  FcDefaultSubstitute(query.get());
  FcResult result = FcResultNoMatch;
  // Trimming is off, so the list also keeps fonts whose characters earlier ones already cover
  // between them; one of these may be the first to hold the whole sample alone.
  std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> sorted(
      FcFontSort(nullptr, query.get(), FcFalse, nullptr, &result), FcFontSetDestroy);
  if (!sorted) return std::nullopt;
  for (int i = 0; i < sorted->nfont; ++i) {
    if (!Covers(sorted->fonts[i], codePoints)) continue;
    if (auto face = FaceOf(sorted->fonts[i])) return face;
  }
  return std::nullopt;
}

std::optional<FontFace> FontLocator::ForLanguage(std::string_view language) {
  static std::mutex mutex;
  static std::map<std::string, std::optional<FontFace>, std::less<>> cache;
  // Held through the search, so threads asking at once wait for one result. A nullopt is cached
  // too: a language with no covering font is not searched for again.
  std::lock_guard lock(mutex);
  auto it = cache.find(language);
  if (it != cache.end()) return it->second;
  const LanguageQuery query = QueryFor(language);
  auto face = Match(query.pattern, query.sample);
  cache.emplace(std::string(language), face);
  return face;
}

}  // namespace meow
