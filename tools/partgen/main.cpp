// partgen --layers LayerTable.xml --manifest parts.csv --out DIR
// Writes DIR/PartItemData.xml and DIR/PartItemPosition.xml.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/LayerTable.h"
#include "data/PartFileGenerator.h"
#include "engine/base/AtomicFile.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: partgen --layers LayerTable.xml --manifest parts.csv --out DIR\n");
  return 2;
}

}  // namespace

// Reads both inputs, generates both results in memory and writes only when there were no errors.
// Exit code 2 stands for wrong usage, 1 for any later failure.
int main(int argc, char** argv) {
  std::string layers, manifest, out;
  // Arguments are taken in pairs of flag and value, in any order; a repeated flag overwrites the
  // earlier value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--layers") {
      layers = argv[i + 1];
    } else if (flag == "--manifest") {
      manifest = argv[i + 1];
    } else if (flag == "--out") {
      out = argv[i + 1];
    } else {
      return Usage();
    }
  }
  // Complete pairs plus the program name make argc odd, 7 for a full call. An even argc means a
  // flag without its value, which the loop has skipped.
  if (argc % 2 == 0 || layers.empty() || manifest.empty() || out.empty()) return Usage();

  const auto layerText = meow::AtomicFile::ReadAll(layers);
  const auto manifestText = meow::AtomicFile::ReadAll(manifest);
  if (!layerText || !manifestText) {
    std::fprintf(stderr, "partgen: cannot read %s\n", layerText ? manifest.c_str() : layers.c_str());
    return 1;
  }
  const auto table = meow::LayerTable::Parse(*layerText);
  if (!table) return 1;
  bool ok = true;
  // Table problems do not stop the run here: generation still goes ahead, so one run reports the
  // errors of both stages before exiting.
  for (const std::string& problem : table->Problems()) {
    std::fprintf(stderr, "partgen: layer table: %s\n", problem.c_str());
    ok = false;
  }
  const auto result = meow::PartFileGenerator::Generate(*table, *manifestText);
  for (const std::string& error : result.errors) std::fprintf(stderr, "partgen: %s\n", error.c_str());
  if (!ok || !result.Ok()) return 1;

  std::error_code error;
  // The error_code overload does not throw; if the directory cannot be made, the writes below fail
  // and give exit code 1.
  std::filesystem::create_directories(out, error);
  const std::filesystem::path dir = out;
  if (!meow::AtomicFile::Write(dir / "PartItemData.xml", result.partItemData) ||
      !meow::AtomicFile::Write(dir / "PartItemPosition.xml", result.partItemPosition)) {
    return 1;
  }
  return 0;
}
