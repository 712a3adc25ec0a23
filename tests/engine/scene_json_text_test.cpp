// Asset text read by the engine's own reader gives exactly the tree nlohmann's ordered parser
// gives (types, numbers to the bit, key order), and text it does not take goes to that parser,
// errors and all.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene/JsonText.h"

namespace {

using Json = nlohmann::ordered_json;

// Equal as trees: == alone takes 5 and 5u and 5.0 for the same, and ignores key order.
::testing::AssertionResult sameTree(const Json& a, const Json& b, const std::string& at = "$") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " against " << b.type_name();
    switch (a.type()) {
        case Json::value_t::object: {
            if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " keys against " << b.size();
            auto i = a.begin();
            for (auto j = b.begin(); j != b.end(); ++i, ++j) {
                if (i.key() != j.key()) return ::testing::AssertionFailure() << at << ": key " << i.key() << " against " << j.key();
                if (auto r = sameTree(*i, *j, at + "." + i.key()); !r) return r;
            }
            return ::testing::AssertionSuccess();
        }
        case Json::value_t::array:
            if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " items against " << b.size();
            for (size_t k = 0; k < a.size(); ++k)
                if (auto r = sameTree(a[k], b[k], at + "[" + std::to_string(k) + "]"); !r) return r;
            return ::testing::AssertionSuccess();
        case Json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            if (std::memcmp(&x, &y, sizeof x) != 0) return ::testing::AssertionFailure() << at << ": " << x << " against " << y;
            return ::testing::AssertionSuccess();
        }
        default:
            if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
            return ::testing::AssertionSuccess();
    }
}

std::string nested(int levels) { return std::string(levels, '[') + "1" + std::string(levels, ']'); }

}  // namespace

TEST(JsonText, EveryAssetFileReadsQuicklyToTheSameTree) {
    int files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(PJ_ASSETS_DIR)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        auto quick = eng::parseJsonTextQuickly(text);
        // The game's own files are all of the quick kind: one that is not would lose the speed unnoticed.
        ASSERT_TRUE(quick.has_value()) << e.path();
        EXPECT_TRUE(sameTree(*quick, Json::parse(text))) << e.path();
        ++files;
    }
    EXPECT_GT(files, 100);
}

TEST(JsonText, EdgesOfTheGrammarGiveTheLibrarysTreeOrItsError) {
    const std::string cases[] = {
        // numbers: signed only when negative; too large for 64 bits becomes a double
        "0", "-0", "-0.0", "7", "-7", "1.0", "-1.5e-3", "1E+2", "2e0", "0.1", "3.4028234663852886e38",
        "1.7976931348623157e308", "4.9e-324", "2.2250738585072014e-308", "18446744073709551615",
        "18446744073709551616", "-9223372036854775808", "-9223372036854775809", "123456789012345678901234567890",
        "1e400", "-1e400", "1e-400", "[0.30000000000000004, 1e22, 1e23, 9007199254740993]",
        // not numbers
        "01", "-", "1.", ".5", "+1", "1e", "1e+", "0x10", "Infinity", "NaN", "-01",
        // strings
        R"("")", R"("plain")", R"("a\"b\\c\/d\be\ff\ng\rh\ti")", R"("\u00e9")", R"("\ud83d\ude00")", R"("\ud83d")",
        "\"Ca\xc3\xb1\xc3\xb3n \xe2\x82\xac \xf0\x9f\x98\x80\"", "\"\xc3\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"", "\"\xe0\x80\xaf\"", "\"\xff\"", "\"tab\tinside\"", "\"line\nbreak\"", "\"\x7f\"",
        R"("\x")", R"("open)", std::string("\"nul\0\"", 6),
        // objects and arrays, key order and equal keys (the last value in the first one's place)
        "{}", "[]", "{ }", "[ ]", R"({"b": 1, "a": 2, "c": {"z": [], "y": {}}})", R"({"a": 1, "b": 2, "a": 3})",
        R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,)"
        R"("k13":13,"k14":14,"k15":15,"k16":16,"k17":17,"k5":"again"})",
        R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,)"
        R"("k13":13,"k14":14,"k15":15,"k16":16,"k17":17})",
        R"([1, "two", 3.0, true, false, null, [[]], {"x": [null]}])", R"({"a": 1,})", "[1,]", "[1 2]", R"({"a" 1})",
        R"({a: 1})", "{\"a\":1}}", "[", "{", "]", "",
        // whitespace, words, what surrounds the value
        " \t\r\n{\"a\" : [ 1 , 2 ] }\n ", "true", "false", "null", "tru", "nul", "True", "1 2", "{} x",
        "\xef\xbb\xbf{\"a\": 1}", "\xef\xbb{}", "/* note */ {}", "{\"a\": 1} // note",
        // nesting deeper than the quick reader goes
        nested(150), nested(1000)};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.size() > 60 ? text.substr(0, 60) + "..." : text);
        std::string expectedError, error;
        Json expected, got;
        try {
            expected = Json::parse(text);
        } catch (const Json::exception& e) {
            expectedError = e.what();
        }
        try {
            got = eng::parseJsonText(text);
        } catch (const Json::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, expectedError);
        if (expectedError.empty()) {
            EXPECT_TRUE(sameTree(got, expected));
        }
    }
}

TEST(JsonText, CommonShapesAreReadWithoutTheLibrarysParser) {
    struct Case {
        std::string text;
        bool quick;
    } cases[] = {
        {"{\"a\": [1, -2, 3.5e2, \"x\\n\xc3\xb1\"], \"b\": {\"c\": null}, \"d\": true}", true},
        {nested(150), true},
        {R"({"a": 1, "a": 2})", false},
        {R"("\u0041")", false},
        {"01", false},
        {nested(1000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        EXPECT_EQ(eng::parseJsonTextQuickly(c.text).has_value(), c.quick);
    }
}
