// Writes the manual page from its template, with the key table of the
// keystroke index in the place of @KEY_TABLE@ and the numbers of the code in
// theirs, so the two cannot drift.
// Usage: make_manual TEMPLATE OUTPUT VERSION
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "family/riduzo/key_index.h"
#include "text_values.h"

namespace {

// A text as roff reads it: a backslash as its glyph (a doubled one is read
// once more inside a macro's arguments, and vanishes), a leading dot or
// quote kept from being a request.
std::string roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') out += "\\(rs";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string key_table() {
  std::string table;
  for (const tolvek::family::KeyScreen& screen : tolvek::family::key_index()) {
    table += ".SS " + roff(screen.name) + "\nThese keys work " + roff(screen.where) + ".\n";
    for (const tolvek::family::IndexedKey& key : screen.keys) {
      table += ".TP 16\n.B " + roff(tolvek::family::key_label(key)) + "\n" + roff(key.does) + "\n";
    }
  }
  return table;
}

void replace(std::string& text, const std::string& mark, const std::string& by) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
    text.replace(at, mark.size(), by);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_manual TEMPLATE OUTPUT VERSION\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  if (!in.good() && !in.eof()) {
    std::cerr << "make_manual: cannot read " << argv[1] << "\n";
    return 1;
  }
  replace(text, "@VERSION@", argv[3]);
  replace(text, "@KEY_TABLE@\n", key_table());
  try {
    text = tolvek::texts::filled_text(std::move(text));
  } catch (const std::runtime_error& e) {
    std::cerr << "make_manual: " << e.what() << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << text;
  return out.good() ? 0 : 1;
}
