#pragma once

#include <cstdlib>
#include <memory>

namespace tocsinet {

// A reply or event that xcb hands out, freed with free().
struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using XcbReply = std::unique_ptr<T, FreeXcbReply>;

} // namespace tocsinet
