#pragma once

#include <cstddef>
#include <string>

#include <pugixml.hpp>

namespace meow {

// Collects a document's text in a string, without a stream in between.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out_) : out(out_) {}
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }

 private:
  std::string& out;
};

}  // namespace meow
