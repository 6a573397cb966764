/*
 * Hands the command line to family_main with QODISK as the program.
 */
#include "family/qodisk/disk_listing.h"

int main(int argc, char** argv) { return tolvek::family::family_main(argc, argv, tolvek::family::QODISK); }
