#include "family/qokeys/key_pages.h"

int main(int argc, char** argv) { return tolvek::family::family_main(argc, argv, tolvek::family::QOKEYS); }
