#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// A problem in an authored file: which file, where in it (a JSON pointer, or line and column for a
// syntax error) and what was expected. what() reads "<file>: <where>: <problem>".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string location, std::string problem);

    const std::string& File() const { return file; }
    const std::string& Location() const { return location; }
    const std::string& Problem() const { return problem; }

private:
    std::string file;
    std::string location;
    std::string problem;
};

}  // namespace Engine
