// Writes a help file from its template, with the numbers and key names of
// the code in the place of their @NAME@.
// Usage: make_help TEMPLATE OUTPUT
#include <iostream>

#include "text_values.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_help TEMPLATE OUTPUT\n";
    return 2;
  }
  return tolvek::texts::fill_file(argv[1], argv[2]);
}
