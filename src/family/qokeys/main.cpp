/*
 * Hands the command line to family_main together with the QOKEYS program.
 */
#include "family/qokeys/key_map_screen.h"

int main(int argc, char** argv) { return tolvek::family::family_main(argc, argv, tolvek::family::QOKEYS); }
