#pragma once
// The faults of designer content. A ContentError is one fault in one content file, with the file,
// the place in it ("object \"Arena/Cell0\", component Cell, field _colorSelect") and what is wrong;
// it is raised by the content loader and caught at the edges (the check command, the level
// builder), so bad content never crashes the game. A ContentFault is a fault of one value whose
// place the caller knows better: the field reader and the loader catch it and re-raise it as a
// ContentError naming the file and the place.

#include <stdexcept>
#include <string>

namespace Engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string place, std::string message);

    // The file's path as the loader shows it: the content directory joined with the resource path.
    const std::string& file() const { return _file; }
    // Where in the file; empty for a fault of the file as a whole.
    const std::string& place() const { return _place; }
    // What is wrong, without the file and the place.
    const std::string& message() const { return _message; }

private:
    std::string _file;
    std::string _place;
    std::string _message;
};

class ContentFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
