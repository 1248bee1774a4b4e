// contactsheet ASSETS_DIR OUT_DIR
// Draws every character part and every placed item of the packaged data with
// the game's own renderer, a grid of thumbnails per page, into
// OUT_DIR/contact_parts_N.png and OUT_DIR/contact_items_N.png.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/EngineSystems.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;
using namespace meow;

namespace {

// One set of thumbnails, spread over as many pages as it needs. The title is drawn on each page,
// while file is the stem of the output names. A cell is a square with side cell in canvas units.
struct Sheet {
  std::string title;
  std::string file;
  std::vector<std::string> sprites;  // resource paths
  float cell;
  int columns;
};

// Resource paths of the PNG files under Resources/<folder>, sorted.
std::vector<std::string> SpritesUnder(const fs::path& resources, const std::string& folder) {
  std::vector<std::string> paths;
  // A missing folder counts as empty, since the directory iterator would throw on it.
  if (!fs::exists(resources / folder)) return paths;
  for (const auto& entry : fs::recursive_directory_iterator(resources / folder)) {
    if (entry.path().extension() != ".png") continue;
    // Turns Resources/Sprites/Animal/a.png into Sprites/Animal/a: relative to Resources, without
    // extension and with forward slashes on every platform, the form that LoadSprite is given.
    fs::path relative = fs::relative(entry.path(), resources);
    relative.replace_extension();
    paths.push_back(relative.generic_string());
  }
  // Directory iteration has no defined order; sorting keeps each sprite in the same place from run
  // to run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

RectTransform* AddRect(GameObject* object) { return object->AddComponent<RectTransform>(); }

// A rect transform filling its parent, less `inset` in total on each axis.
RectTransform* AddFill(GameObject* object, Vec2 inset = {}) {
  auto* rect = AddRect(object);
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  // With the anchors in opposite corners sizeDelta is added to the parent's size, hence the minus
  // signs: an inset of 40 leaves the rect 40 narrower, 20 on each side when centred.
  rect->sizeDelta = {-inset.x, -inset.y};
  return rect;
}

// Builds the scene for one page, showing sprites first to first + count - 1. The caller keeps that
// range inside sheet.sprites; page counts from 1 here.
void BuildPage(const Sheet& sheet, size_t first, size_t count, int page, int pages) {
  GameObject* canvasObject = GameObject::Create("Canvas");
  AddRect(canvasObject);
  canvasObject->AddComponent<Canvas>();
  Transform* canvas = canvasObject->GetTransform();

  // The opaque background is created first, so the title and the grid, as later siblings, draw
  // over it.
  GameObject* back = GameObject::Create("Back", canvas);
  AddFill(back);
  back->AddComponent<Image>()->color = Color::FromBytes(250, 243, 232);

  GameObject* title = GameObject::Create("Title", canvas);
  auto* titleRect = AddRect(title);
  titleRect->SetAnchors({0.5f, 1});
  titleRect->pivot = {0.5f, 1};
  titleRect->sizeDelta = {1000, 90};
  titleRect->SetAnchoredPosition({0, -20});
  auto* label = title->AddComponent<Text>();
  label->text = sheet.title + "  (" + std::to_string(page) + "/" + std::to_string(pages) + ")";
  label->fontSize = 44;
  label->font = "English";
  label->color = Color::FromBytes(92, 58, 58);
  label->alignment = TextAlignment::MiddleCenter;

  GameObject* grid = GameObject::Create("Grid", canvas);
  // On a canvas 1920 high the inset leaves the grid 1780, with 70 free above and below. Moving it
  // down by 60 makes that 130 above and 10 below, which clears the title ending 110 from the top.
  auto* gridRect = AddFill(grid, {40, 140});
  gridRect->SetAnchoredPosition({0, -60});
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = {sheet.cell, sheet.cell};
  layout->spacing = {6, 6};
  layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = sheet.columns;

  for (size_t i = first; i < first + count; ++i) {
    GameObject* cell = GameObject::Create(sheet.sprites[i], grid->GetTransform());
    AddRect(cell);
    auto* frame = cell->AddComponent<Image>();
    frame->color = Color::FromBytes(255, 255, 255);
    GameObject* picture = GameObject::Create("Picture", cell->GetTransform());
    // An inset of 8 leaves a white border of 4 on each side of the picture.
    AddFill(picture, {8, 8});
    auto* image = picture->AddComponent<Image>();
    image->sprite = Resources::LoadSprite(sheet.sprites[i]);
    image->preserveAspect = true;
    // A sprite that fails to load leaves its cell blank and is named in the log; the page is still
    // written and the other pictures keep their places.
    if (!image->sprite) Log::Warning("contactsheet: no sprite " + sheet.sprites[i]);
  }
}

}  // namespace

// Exit code 2 means wrong arguments; 1 means that a scene failed to load, a file could not be
// written or no page came out.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: contactsheet ASSETS_DIR OUT_DIR\n";
    return 2;
  }
  const fs::path assets = argv[1];
  const fs::path out = argv[2];
  fs::create_directories(out);
  Paths::SetAssetsPath(assets);
  const fs::path resources = assets / "Resources";

  std::vector<std::string> items;
  for (const char* folder : {"Sprites/Background", "Sprites/Object1", "Sprites/Object2", "Sprites/Animal",
                             "Sprites/Text", "Sprites/TextBox"}) {
    // Each folder is sorted by itself and appended, so the items follow the folder order above and
    // then their names.
    auto found = SpritesUnder(resources, folder);
    items.insert(items.end(), found.begin(), found.end());
  }
  const std::vector<Sheet> sheets = {
      {"Character parts", "contact_parts", SpritesUnder(resources, "Sprites/Parts1920"), 100, 10},
      {"Placed items", "contact_items", items, 140, 7},
  };

  Engine engine;
  EngineSystems::Install(engine);
  HeadlessLoop loop(engine);
  int written = 0;
  for (const Sheet& sheet : sheets) {
    // Whole rows only: 1780 is the grid height and 6 the spacing set in BuildPage, so these must
    // change together. Parts get 1780 / 106 = 16 rows of 10, or 160 a page; items get 1780 / 146 =
    // 12 rows of 7, or 84.
    const size_t perPage = static_cast<size_t>(sheet.columns) * static_cast<size_t>(1780 / (sheet.cell + 6));
    // Rounds up: 200 parts give (200 + 159) / 160 = 2 pages, the second with 40 sprites. An empty
    // sheet gives 0 pages and is skipped.
    const int pages = static_cast<int>((sheet.sprites.size() + perPage - 1) / perPage);
    for (int page = 0; page < pages; ++page) {
      const size_t first = static_cast<size_t>(page) * perPage;
      const size_t count = std::min(perPage, sheet.sprites.size() - first);
      const std::string name = sheet.file + "_" + std::to_string(page + 1);
      // Each page is a scene under its own name. The builder holds sheet by reference, which works
      // because sheets is declared before the engine and outlives it; the loop values are copied.
      SceneManager::RegisterScene(name, [&sheet, first, count, page, pages](Scene&) {
        BuildPage(sheet, first, count, page + 1, pages);
        return true;
      });
      if (!SceneManager::LoadSceneImmediate(name)) return 1;
      for (int frame = 0; frame < 3; ++frame) loop.Step();
      const fs::path file = out / (name + ".png");
      if (!PngCodec::WriteFile(file, loop.Capture(3))) return 1;
      std::cout << "contact sheet: " << file.string() << " (" << count << " sprites)\n";
      ++written;
    }
  }
  return written > 0 ? 0 : 1;
}
