#pragma once
#include <memory>
#include <string>

namespace Engine {

class ContentFile;

// A reference to a template file (relative to Assets/) whose root carries a T. The parsed file is shared
// and cached: creating from it never parses JSON again.
template <class T>
class Template {
public:
    Template() = default;
    Template(std::string templatePath, std::shared_ptr<const ContentFile> parsed)
        : path(std::move(templatePath)), content(std::move(parsed)) {}

    const std::string& Path() const { return path; }
    const std::shared_ptr<const ContentFile>& Content() const { return content; }
    explicit operator bool() const { return content != nullptr; }
    bool operator==(const Template& other) const { return content == other.content; }

private:
    std::string path;
    std::shared_ptr<const ContentFile> content;
};

}  // namespace Engine
