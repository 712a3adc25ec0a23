#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// A value as an error message quotes it: as JSON text, with lists and records nested more
// than a few levels down shown as [...] and {...}. Scene data can nest tens of thousands of
// levels, and writing all of that out would recurse as deep.
std::string quoteJson(const nlohmann::ordered_json& value);

}  // namespace eng
