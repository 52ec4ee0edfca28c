/*
 * Runs the shared folder check over the Fight fixtures with the fight types' registration
 * function.
 */
#include <gtest/gtest.h>

#include "fight/RegisterFightTypes.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {
namespace {

TEST(FightTypes, FixtureValuesArriveAndSurviveCopiesAndDumps) {
  CheckFolderFixture("GameTypes/Fight", RegisterFightTypes);
}

}  // namespace
}  // namespace lancers::test
