/*
 * Parses the arguments after the program name; bad ones print an error with the usage and exit
 * with 2, help exits with 0, otherwise App's result is returned.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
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
