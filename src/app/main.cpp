#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  // Big blocks (the GL driver's texture copies above all) are mapped on
  // their own and go back to the system when freed, not kept in the heap.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = meow::CommandLine::Parse(args, error);
  if (!options) {
    std::cerr << "meowdrobe: " << error << "\n" << meow::CommandLine::Usage();
    return 2;
  }
  if (options->help) {
    std::cout << meow::CommandLine::Usage();
    return 0;
  }
  return meow::App(std::move(*options)).Run();
}
