#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// Base of the errors the engine catches around every callback and routine step.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A checked handle used while its target is missing or already removed.
struct MissingReference : Error {
    using Error::Error;
};

// Scene data that does not fit the declared fields, types or references.
struct SceneDataError : Error {
    using Error::Error;
};

// A file that could not be read, parsed or written.
struct IoError : Error {
    using Error::Error;
};

}  // namespace eng
