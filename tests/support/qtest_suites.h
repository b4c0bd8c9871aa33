// Qt Test suites share one runner per folder of tests/: each suite registers itself under the name
// of its source file, and the runner's first argument picks the suite to run in this process.
#pragma once

#include <QTest>

namespace ftbtest {

using SuiteMain = int (*)(int argc, char** argv);

// Registers the suite of `file` (its base name without extension); false when the name is taken.
bool RegisterSuite(const char* file, SuiteMain run);

template <class Suite>
int RunSuite(int argc, char** argv)
{
    Suite suite;
    return QTest::qExec(&suite, argc, argv);
}

}  // namespace ftbtest

// Takes the place of QTEST_MAIN in a suite's source file.
#define FTB_TEST_SUITE(Suite) \
    [[maybe_unused]] static const bool ftbSuiteRegistered_##Suite = ::ftbtest::RegisterSuite(__FILE__, &::ftbtest::RunSuite<Suite>);
