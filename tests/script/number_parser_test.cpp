/*
 * Runs parseNumber over a table of tokens, from an empty one to digit strings far beyond 32 bits.
 * Together the rows fix one rule: leading white space, then at most one sign, then digits up to
 * the first other byte. Without a digit in that place the answer is 0, and a value that does not
 * fit is clamped to INT32_MIN or INT32_MAX.
 */
#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

#include "script/number_parser.h"

namespace {

struct NumberCase {
    const char* name;
    std::string_view token;
    int32_t value;
};

class ParseNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberTest, ReadsTheLeadingDecimalNumber) {
    EXPECT_EQ(parseNumber(GetParam().token), GetParam().value) << GetParam().name;
}

// The last token is given its length, 4, so that the view reaches past the NUL to the 3. Its
// literal is split because \03 would be read as a single octal escape.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ParseNumberTest,
    testing::Values(NumberCase{"empty", "", 0}, NumberCase{"plain", "120", 120},
                    NumberCase{"leading zeros", "007", 7}, NumberCase{"minus", "-5", -5},
                    NumberCase{"plus", "+5", 5}, NumberCase{"every leading white space", " \t\n\v\f\r42", 42},
                    NumberCase{"white space after sign ends it", "- 5", 0}, NumberCase{"two signs", "--5", 0},
                    NumberCase{"letters", "abc", 0}, NumberCase{"digits then letters", "12px", 12},
                    NumberCase{"largest", "2147483647", INT32_MAX},
                    NumberCase{"smallest", "-2147483648", INT32_MIN},
                    NumberCase{"one past largest", "2147483648", INT32_MAX},
                    NumberCase{"one past smallest", "-2147483649", INT32_MIN},
                    NumberCase{"far past largest", "99999999999999999999999999", INT32_MAX},
                    NumberCase{"far past smallest", "-99999999999999999999999999", INT32_MIN},
                    NumberCase{"NUL ends digits",
                               std::string_view("12\0"
                                                "3",
                                                4),
                               12}));

}  // namespace
