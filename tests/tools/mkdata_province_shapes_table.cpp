// The data builder is a program of its own; its national map sources are compiled into this test
// program here, one translation unit each, so the tests can call them.
#include "tools/mkdata/province_shapes_table.cpp"
