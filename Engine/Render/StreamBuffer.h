#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

// A GL array buffer refilled every frame. Its storage grows to the capacity of the largest vector uploaded
// and is only overwritten after that, so steady frames ask the driver for no memory. Needs a current GL
// context for its whole life.
class StreamBuffer {
public:
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Binds it as the array buffer, for attribute pointers into it.
    void Bind() const;
    // Binds it and copies `items` into its start.
    template <class T>
    void Upload(const std::vector<T>& items) {
        Upload(items.data(), items.size() * sizeof(T), items.capacity() * sizeof(T));
    }

    // What GL's attribute pointer calls take for a byte offset into the bound buffer.
    static const void* Offset(std::size_t bytes);

private:
    void Upload(const void* data, std::size_t bytes, std::size_t reserveBytes);

    unsigned int buffer = 0;
    std::size_t capacityBytes = 0;
};

}  // namespace Engine
