#include "family/qofile/file_utility.h"

int main(int argc, char** argv) { return tolvek::family::family_main(argc, argv, tolvek::family::QOFILE); }
