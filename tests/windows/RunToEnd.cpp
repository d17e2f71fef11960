// SPDX-License-Identifier: GPL-3.0-or-later
// A GoogleTest program that ends before its end in the way its arguments ask, to show that such
// a run fails its CTest entry under Wine:
//   --gtest_filter=Ends.*  runs to its end          --gtest_filter=Crash.InMainThread ...
//   --crash-after-summary  crashes in a thread once GoogleTest has printed its summary
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

void WriteThroughNull() {
    // A volatile write: the compiler may not drop it, however sure it is that it is undefined.
    volatile int* const target = nullptr;
    *target = 1;
}

void InThread(void (*work)()) {
    std::thread thread(work);
    thread.join();
}

TEST(Ends, Normally) {
    SUCCEED();
}

TEST(Crash, InMainThread) {
    WriteThroughNull();
}

TEST(Crash, InThread) {
    InThread(WriteThroughNull);
}

TEST(Crash, AbortInThread) {
    InThread([] { std::abort(); });
}

TEST(Crash, ExitZeroInThread) {
    InThread([] { std::exit(0); });
}

TEST(Crash, ThrowInThread) {
    InThread([] { throw 1; });
}

} // namespace

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--crash-after-summary") {
            InThread(WriteThroughNull);
        }
    }
    return result;
}
