#pragma once
// A rule that reads and writes only the world tables and the run's globals, tested without the
// program: every global put back as the program starts it and the tables of the empty world, with
// no game folder and no application (the game object's static members are called without one). A
// fixture that wants the tiny world builds it in its SetUp.

#include <gtest/gtest.h>

class TablesOnlyTest : public ::testing::Test {
 protected:
  TablesOnlyTest();
};
