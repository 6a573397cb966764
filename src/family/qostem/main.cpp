/*
 * Runs QOSTEM by handing its description to the shared family_main.
 */
#include "family/qostem/system_screen.h"

int main(int argc, char** argv) { return tolvek::family::family_main(argc, argv, tolvek::family::QOSTEM); }
