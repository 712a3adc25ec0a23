/*
 * Turns a JSON value into message text by first probing its depth, then either dumping it whole or
 * writing it with a level budget, so recursion stays bounded however deep the data nests.
 */
#include "engine/scene/JsonQuote.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;
constexpr int kQuotedLevels = 8;

bool deeperThan(const Json& v, int levels) {
    if (!v.is_structured()) return false;
    // With 8 levels, eight nested lists pass; a ninth, even an empty one, counts as too deep.
    if (levels == 0) return true;
    for (const Json& e : v)
        if (deeperThan(e, levels - 1)) return true;
    return false;
}

void quote(const Json& v, int levels, std::string& out) {
    if (!v.is_structured()) {
        out += v.dump();
        return;
    }
    const bool array = v.is_array();
    if (levels == 0) {
        out += array ? "[...]" : "{...}";
        return;
    }
    out += array ? '[' : '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ',';
        first = false;
        if (!array) {
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += Json(it.key()).dump();
            out += ':';
        }
        quote(*it, levels - 1, out);
    }
    out += array ? ']' : '}';
}

}  // namespace

std::string quoteJson(const Json& value) {
    if (!deeperThan(value, kQuotedLevels)) return value.dump();  // the usual case, quoted whole
    std::string out;
    quote(value, kQuotedLevels, out);
    return out;
}

}  // namespace eng
