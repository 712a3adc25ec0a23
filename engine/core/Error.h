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

// The file could not be looked at or read (permission, an I/O error, too many open files, not
// a regular file): what it holds is unknown, so it is neither missing nor damaged and nothing
// may be written over it on the strength of this read.
struct ReadError : IoError {
    using IoError::IoError;
};

}  // namespace eng
