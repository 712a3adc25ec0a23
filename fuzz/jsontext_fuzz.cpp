// Asset text: the engine's quick reader and nlohmann's ordered parser agree on any input, the
// same tree (types, number bits, key order) or the same error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/scene/JsonText.h"

namespace {

using Json = nlohmann::ordered_json;

bool sameTree(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Json::value_t::object: {
            if (a.size() != b.size()) return false;
            auto i = a.begin();
            for (auto j = b.begin(); j != b.end(); ++i, ++j)
                if (i.key() != j.key() || !sameTree(*i, *j)) return false;
            return true;
        }
        case Json::value_t::array:
            if (a.size() != b.size()) return false;
            for (size_t k = 0; k < a.size(); ++k)
                if (!sameTree(a[k], b[k])) return false;
            return true;
        case Json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default: return a == b;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto quick = eng::parseJsonTextQuickly(text);
    if (!quick) return 0;  // handed on to nlohmann's parser, which then decides alone
    Json expected;
    try {
        expected = Json::parse(text.begin(), text.end());
    } catch (const Json::exception&) {
        std::abort();  // the quick reader took text that is not JSON
    }
    if (!sameTree(*quick, expected)) std::abort();
    return 0;
}
