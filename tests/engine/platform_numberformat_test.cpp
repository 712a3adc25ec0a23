#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/util/NumberFormat.h"

namespace {

TEST(NumberFormat, Counters) {
    struct Case {
        long long v;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},           {999, "999"},          {-5000, "-5000"},         {1000, "1.0k"},
        {1500, "1.5k"},     {1250, "1.3k"},        {1150, "1.2k"},           {999'949, "999.9k"},
        {999'999, "1000.0k"}, {1'000'000, "1.0 m"}, {2'500'000, "2.5 m"},      {1'050'000, "1.1 m"},
        {1'234'567'890'123, "1234567.9 m"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::FormatCounter(c.v), c.text) << c.v;
}

TEST(NumberFormat, Heights) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.00"},
        {12.3456, "12.35"},
        {12.345, "12.35"},      // half away from zero on the value's 15 digits
        {2.675, "2.68"},
        {999.994, "999.99"},
        {999.999, "1,000.00"},  // rounds up in the plain branch, so it is grouped
        {1234.5, "1.23k"},
        {1235, "1.24k"},
        {999'999, "1,000.00k"},
        {1'234'567, "1.23 m"},
        {1'234'567'890'123, "1,234,567.89 m"},
        {-1234.5, "-1,234.50"},  // negatives stay in the plain branch
        {-0.001, "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::FormatHeight(c.v), c.text) << c.v;
}

TEST(NumberFormat, FixedAndGrouped) {
    EXPECT_EQ(eng::FormatFixed(0.05, 1), "0.1");
    EXPECT_EQ(eng::FormatFixed(-0.05, 1), "-0.1");
    EXPECT_EQ(eng::FormatFixed(9.96, 1), "10.0");
    EXPECT_EQ(eng::FormatFixed(0.5, 0), "1");
    EXPECT_EQ(eng::FormatFixed(1234567.891, 2), "1234567.89");
    EXPECT_EQ(eng::FormatGrouped(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(eng::FormatGrouped(999.5, 0), "1,000");
    EXPECT_EQ(eng::FormatFixed(1e-7, 2), "0.00");
    EXPECT_EQ(eng::FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(eng::FormatFixed(-std::numeric_limits<double>::infinity(), 2), "-Infinity");
}

TEST(NumberFormat, ShortestPlainText) {
    EXPECT_EQ(eng::FormatShortPlain(12.5f), "12.5");
    EXPECT_EQ(eng::FormatShortPlain(3.f), "3");
    EXPECT_EQ(eng::FormatShortPlain(0.1f), "0.1");
    EXPECT_EQ(eng::FormatShortPlain(1.f / 3.f), "0.33333334");
    EXPECT_EQ(eng::FormatShortPlain(-2.75f), "-2.75");
    EXPECT_EQ(eng::FormatShortPlain(0.0001f), "0.0001");
    EXPECT_EQ(eng::FormatShortPlain(0.00001f), "1E-05");
    EXPECT_EQ(eng::FormatShortPlain(1234567.f), "1234567");
    EXPECT_EQ(eng::FormatShortPlain(12345678.f), "12345678");
    EXPECT_EQ(eng::FormatShortPlain(1e7f), "1E+07");
    EXPECT_EQ(eng::FormatShortPlain(0.1), "0.1");
    EXPECT_EQ(eng::FormatShortPlain(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(eng::FormatShortPlain(1e14), "100000000000000");
    EXPECT_EQ(eng::FormatShortPlain(1e15), "1E+15");
    EXPECT_EQ(eng::FormatShortPlain(1.5e-10), "1.5E-10");
    EXPECT_EQ(eng::FormatShortPlain(0.0), "0");
    EXPECT_EQ(eng::FormatShortPlain(999), "999");
    EXPECT_EQ(eng::FormatShortPlain(-12LL), "-12");
    for (float f : {0.7f, 123.456f, 1e-20f, 3.4e38f}) {
        const std::string text = eng::FormatShortPlain(f);
        EXPECT_EQ(std::stof(text), f) << text;
    }
}

}  // namespace
