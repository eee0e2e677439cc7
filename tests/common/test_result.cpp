/*
 * Checks that Result holds either a value or an Error, that ok(), the bool test and value_or tell
 * which, and that Result<void> starts ok or takes an Error.
 */
#include <gtest/gtest.h>

#include "common/result.h"

namespace pelko {
namespace {

// An odd n gives an Error whose record field the test reads back through a Result<void>.
Result<int> half(int n) {
    if (n % 2 == 0) return n / 2;
    Error odd(ErrorCode::bad_record_length);
    odd.record = 1;
    return odd;
}

TEST(Result, HoldsTheValueOrTheError) {
    const Result<int> even = half(4);
    ASSERT_TRUE(even.ok());
    EXPECT_EQ(*even, 2);
    const Result<int> odd = half(3);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.error().code, ErrorCode::bad_record_length);
    EXPECT_EQ(odd.value_or(-1), -1);

    const Result<void> done;
    EXPECT_TRUE(done.ok());
    const Result<void> failed = odd.error();
    EXPECT_EQ(failed.error().record, 1u);
}

}  // namespace
}  // namespace pelko
