/*
 * Starts the colour editor as a program, through the family's common entry.
 */
#include "family/qoview/colour_editor.h"

int main(int argc, char** argv) { return tolvek::family::family_main(argc, argv, tolvek::family::QOVIEW); }
