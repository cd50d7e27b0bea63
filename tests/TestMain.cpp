// Entry point of every unit test program. The launcher's link options ask for a
// wide entry point (-municode), so this replaces gtest_main's narrow main.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    // Under Wine stdout is a pipe; in text mode the C runtime would end every line
    // with "\r\n", and CTest would read the carriage returns into the test names
    // it discovers from --gtest_list_tests.
    _setmode(_fileno(stdout), _O_BINARY);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
