#pragma once
// Scene data, templates and sound recipes as text to the ordered tree that nlohmann's parser
// builds from it, key order kept. The library's own parser grows each object's list of keys
// one key at a time, and an ordered object's entries cannot be moved (their keys are const),
// so every growth copied the values already read, whole subtrees included: the menu's files
// were parsed a good deal slower than into a plain (sorted) tree. This reads the common
// shape of asset files in one pass and fills each object and array at its final size.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// The same tree as nlohmann::ordered_json::parse(text) (types, numbers to the bit, key
// order, the last of two equal keys winning in the first one's place), and the same
// exception for text that is not JSON.
nlohmann::ordered_json parseJsonText(std::string_view text);

// The tree, or nothing for text the quick reading leaves to nlohmann's parser: anything
// that is not JSON, a "\u" escape, a byte-order mark, a key twice in one object, numbers
// out of a double's range, nesting deeper than a scene is written.
std::optional<nlohmann::ordered_json> parseJsonTextQuickly(std::string_view text);

}  // namespace eng
